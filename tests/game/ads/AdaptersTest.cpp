/*
 * Drives the ad mediation facade against simulated ad networks and checks what reaches the screen,
 * the log and the game; one table test covers banner offsets by itself. A test first sets up the
 * simulated networks and the screen settings, then starts the facade, whose adapters ask for their
 * ads, and steps frames so that answers, closes and rewards arrive. Initial faults, delays and
 * consent go in before the start, because the first requests are made there. Reward listeners are
 * added after it. Tests whose rounds need a fresh start tear the fixture down and set it up again.
 */
#include <gtest/gtest.h>

#include <thread>

#include "AdsTest.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdGuard.h"
#include "game/ads/AdsRuntime.h"
#include "game/ads/InterstitialBase.h"
#include "game/ads/NetworkInitialization.h"
#include "game/ads/RewardedOffer.h"
#include "game/ads/adapters/AdmobBanner.h"
#include "game/ads/adapters/AdmobInterstitial.h"
#include "game/ads/adapters/AdmobNativeAd.h"
#include "game/ads/adapters/AdmobRewarded.h"
#include "game/ads/adapters/AudienceNetworkBanner.h"
#include "game/ads/adapters/ZorvikRewarded.h"
#include "sdk/zorvik/Advertisement.h"

using adstest::AdsTest;
using IT = OrvaneAdsData::InterstitialAdType;
using RT = OrvaneAdsData::RewardedAdType;
using BT = OrvaneAdsData::BannerAdType;
using sdk::Fault;
using sdk::Kind;
namespace admob = Orvane::Adpater::Admob;
namespace audience = Orvane::Adpater::AudienceNetwork;

namespace {

// Fixture with quick, uniform networks. Every pair of network and ad kind answers a request one
// frame later and runs its video for one second, so a test states just the figures it wants to
// differ, after SetUp and before Ready. Frames advance at about sixty a second, so a full video
// takes some 60 frames.
class AdaptersTest : public AdsTest {
public:
    void SetUp() override {
        AdsTest::SetUp();
        engine::AudioListener::Reset();
        for (const char* n : {"admob", "zorvik", "audience"})
            for (const Kind k : {Kind::Interstitial, Kind::Rewarded, Kind::Banner, Kind::Native}) {
                auto& b = Network(n, k);
                b.latencyFrames = 1;
                b.seconds = 1.0f;
            }
    }
    // Settings whose one screen asks the networks in this order for every kind.
    AdSequence& Screen(std::vector<IT> interstitials, IT interstitialFailOver, std::vector<RT> rewarded,
                       RT rewardedFailOver) {
        // The returned reference is the live settings object: tests go on editing it after the
        // facade has started, to swap networks between shows. A banner network has to be named
        // before the start to be initialised, which the banner tests rely on both ways.
        AdSequence& s = Use(Settings(1));
        s.sequence[0].interstitial = {std::move(interstitials), interstitialFailOver};
        s.sequence[0].rewarded = {std::move(rewarded), rewardedFailOver};
        s.sequence[0].banner.sequence = {BT::Admob};
        s.sequence[0].banner.bannerPosition = NetworkType::BannerPosition::Bottom_Center;
        s.sequence[0].nativeAd._enable = true;
        return s;
    }
    // Initialises, preloads and lets the answers arrive.
    OrvaneAdsMediation* Ready() {
        OrvaneAdsMediation* f = Initialized();
        // With a one-frame delay four frames leave room to spare. A test that sets a longer delay,
        // such as 30 frames, must run more frames itself before it expects an ad.
        Run(4);
        return f;
    }
    // Runs until the full-screen ad has closed and its notifications are handled.
    void UntilClosed() {
        // The 600 frames, about ten seconds, are a ceiling that ends the wait if an ad stays up.
        // The three frames after it let the close and the reward be handled and, at a one-frame
        // delay, also bring in the next ad the adapter asks for.
        for (int i = 0; i < 600 && Sdk().screen().Showing(); ++i) Run(1);
        Run(3);
    }
    template <class T>
    static T* Adapter(int key) {
        // The keys used here are 0 for the AdMob interstitial, 10 and 11 for the AdMob and Zorvik
        // rewarded videos, 20 for the AdMob banner and 30 for the AdMob native ad. An adapter of
        // another type gives null, so key and type must be passed as a matching pair.
        return dynamic_cast<T*>(NetworkInitialization::dictionaryNetworks.at(key).get());
    }
};

}  // namespace

TEST_F(AdaptersTest, ConsentReachesEveryNetworkTheWayItTakesIt) {
    const struct {
        NetworkType::Consent consent;
        bool npa;
        const char* zorvik;  // the consent metadata value, or null for none
    } cases[] = {{NetworkType::Consent::Granted, false, "true"},
                 {NetworkType::Consent::Revoked, true, "false"},
                 {NetworkType::Consent::Default, false, nullptr}};
    for (const auto& c : cases) {
        // gtest has already run SetUp once for this test, so each round tears that state down
        // before building anew. This keeps the calls paired, and gtest's own final TearDown
        // matches the last round's SetUp.
        TearDown();
        SetUp();
        AdSequence& s = Screen({IT::Admob, IT::Zorvik}, IT::AudienceNetwork, {RT::Admob}, RT::Zorvik);
        s.consent = c.consent;
        OrvaneAdsMediation* f = Initialized();
        f->ShowBanner(0);
        engine::GameObject* panel = Make("panel");
        f->ShowNativeAd(0, panel, nullptr, nullptr, nullptr, nullptr);
        const auto requests = {Adapter<admob::AdmobInterstitial>(0)->interstitial->Requests(),
                               Adapter<admob::AdmobRewarded>(10)->rewardedAd->Requests(),
                               Adapter<admob::AdmobBanner>(20)->bannerView->Requests(),
                               Adapter<admob::AdmobNativeAd>(30)->adLoader->Requests()};
        for (const auto& r : requests) {
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].NonPersonalised(), c.npa) << static_cast<int>(c.consent);
        }
        const auto& meta = sdk::zorvik::Advertisement::MetaDataSent();
        if (!c.zorvik) {
            EXPECT_TRUE(meta.empty());
        } else {
            ASSERT_EQ(meta.size(), 1u) << "sent once, by whichever adapter initialises the library";
            EXPECT_EQ(meta[0].Category(), "gdpr");
            EXPECT_EQ(meta[0].Values().at("consent"), c.zorvik);
        }
        // The revoked case is the telling one: its flag is true, so a grant that got through would
        // turn the new request's flag to false. The granted and default cases expect false either
        // way. back() picks the newest request.
        f->GrantConsent();
        Run(4);
        f->ShowBanner(0);
        EXPECT_EQ(Adapter<admob::AdmobBanner>(20)->bannerView->Requests().back().NonPersonalised(), c.npa)
            << "consent given after initialisation reaches no network";
    }
}

TEST(AudienceNetworkBannerPlacement, EdgeWidthAndOffset) {
    using P = NetworkType::BannerPosition;
    using S = NetworkType::BannerSize;
    using E = sdk::audience::AdPosition;
    // The offsets of the plain 320 wide banner follow from the screen width, halved as a whole
    // number. On the right it is half the screen less 320: 1281 gives 640 - 320 = 320 and 1080
    // gives 540 - 320 = 220. Centred it is a further 160 less: 1280 gives 640 - 480 = 160 and 1081
    // gives 540 - 480 = 60. The odd widths pin the rounding.
    const struct {
        S size;
        P position;
        int screen;
        double library;
        E edge;
        double width;
        double x;
    } cases[] = {
        {S::Banner, P::Top_Center, 1280, 1280, E::TOP, 320, 160},
        {S::Banner, P::Bottom_Center, 1081, 1081, E::BOTTOM, 320, 60},
        {S::Banner, P::Top_Right, 1281, 1281, E::TOP, 320, 320},
        {S::Banner, P::Bottom_Right, 1080, 1080, E::BOTTOM, 320, 220},
        {S::Banner, P::Top_Left, 1280, 1280, E::TOP, 320, 0},
        {S::Banner, P::Bottom_Left, 1080, 1080, E::BOTTOM, 320, 0},
        {S::SmartBanner, P::Top_Center, 1280, 1280, E::TOP, 1280, 0},
        {S::SmartBanner, P::Bottom_Right, 1280, 1280, E::BOTTOM, 1280, 0},
        {S::SmartBanner, P::Top_Center, 320, 320, E::TOP, 320, -320},
    };
    for (const auto& c : cases) {
        const auto v = audience::AudienceNetworkBanner::GetAdValue(c.size, c.position, c.screen, c.library);
        EXPECT_EQ(v.pos, c.edge) << static_cast<int>(c.position) << "@" << c.screen;
        EXPECT_DOUBLE_EQ(v.width, c.width) << static_cast<int>(c.position) << "@" << c.screen;
        EXPECT_DOUBLE_EQ(v.xposition, c.x) << static_cast<int>(c.position) << "@" << c.screen;
    }
}

TEST_F(AdaptersTest, BannersAppearAtTheirPlaceAndGo) {
    AdSequence& s = Screen({}, IT::Admob, {}, RT::Admob);
    OrvaneAdsMediation* f = Ready();
    f->ShowBanner(0);
    EXPECT_TRUE(Sdk().screen().Banners().empty()) << "a banner shows when it arrives";
    Run(3);
    ASSERT_EQ(Sdk().screen().Banners().size(), 1u);
    const auto& b = Sdk().screen().Banners()[0];
    EXPECT_EQ(b.network, "AdMob");
    EXPECT_EQ(b.placement.edge, sdk::BannerPlacement::Edge::Bottom);
    EXPECT_EQ(b.placement.align, sdk::BannerPlacement::Align::Center);
    EXPECT_DOUBLE_EQ(b.width, 320);
    engine::GameObject* drawn = engine_->KeptScene().Find("OrvaneAdsMediation/TestAds/TestBanners/TestBanner");
    ASSERT_NE(drawn, nullptr);
    const auto* rect = drawn->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta, glm::vec2(320, 50));
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.5f, 1.0f));
    f->HideBanner();
    EXPECT_TRUE(Sdk().screen().Banners().empty());
    // The list of banners is cleared within the HideBanner call, while the drawn object is given
    // one frame to follow.
    Run(1);
    EXPECT_FALSE(drawn->activeSelf());

    // The third network places its view by x offset on the engine's screen width (1280).
    s.sequence[0].banner.sequence = {BT::AudienceNetwork};
    s.sequence[0].banner.bannerPosition = NetworkType::BannerPosition::Top_Right;
    f->Initialize();  // refused: the third network's banner was never initialised by this facade
    f->ShowBanner(0);
    Run(3);
    EXPECT_TRUE(Sdk().screen().Banners().empty()) << "an adapter the facade never initialised has no placement id";
    EXPECT_TRUE(Logged("Audience Network Banner failed to Load with error: Invalid placement id"));
}

TEST_F(AdaptersTest, AudienceBannerShowsAtItsOffset) {
    AdSequence& s = Screen({}, IT::Admob, {}, RT::Admob);
    s.sequence[0].banner.sequence = {BT::AudienceNetwork};
    // The network is chosen before Ready here, so the facade initialises its banner with a
    // placement id. Choosing it after the start, as the previous test does, ends in a load error
    // instead.
    s.sequence[0].banner.bannerPosition = NetworkType::BannerPosition::Top_Right;
    OrvaneAdsMediation* f = Ready();
    f->ShowBanner(0);
    Run(5);
    ASSERT_EQ(Sdk().screen().Banners().size(), 1u);
    const auto& b = Sdk().screen().Banners()[0];
    EXPECT_EQ(b.placement.edge, sdk::BannerPlacement::Edge::Top);
    EXPECT_EQ(b.placement.align, sdk::BannerPlacement::Align::Offset);
    EXPECT_DOUBLE_EQ(b.placement.x, 1280 / 2 - 320);
    EXPECT_TRUE(Logged("Audience Network Banner Impression Logged"));
}

// Every network pays once for a video watched to the end and never for a skipped one, whether
// the reward is notified before the close or after it; it shows its own network's video, and
// after any close it asks for its next one by itself.
TEST_F(AdaptersTest, RewardedOutcomesPerNetwork) {
    const struct {
        RT network;
        const char* sim;
        const char* label;
    } networks[] = {{RT::Admob, "admob", "AdMob"},
                    {RT::Zorvik, "zorvik", "Zorvik Ads"},
                    {RT::AudienceNetwork, "audience", "Audience Network"}};
    for (const auto& n : networks)
        for (const bool skipped : {false, true})
            for (const sdk::Order order : {sdk::Order::RewardFirst, sdk::Order::CloseFirst}) {
                TearDown();
                SetUp();
                const std::string what = std::string(n.sim) + (skipped ? " skipped " : " watched ") +
                                         sdk::TestAds::OrderName(order);
                Network(n.sim, Kind::Rewarded).order = order;
                if (skipped) Network(n.sim, Kind::Rewarded).fault = Fault::VideoSkipped;
                // The other networks have videos too: the adapter must still show only its own.
                Screen({}, IT::Admob, {n.network}, n.network);
                AdSequence::Instance()->sequence[0].interstitial = {{IT::Admob, IT::Zorvik}, IT::AudienceNetwork};
                OrvaneAdsMediation* f = Ready();
                int rewards = 0, loaded = 0;
                f->OnRewardedAdCompleted.Add([&] { ++rewards; });
                // Added after Ready, so the first load is not counted. The single load expected
                // below is the one the adapter asks for itself, which the last frames of
                // UntilClosed give time to arrive.
                f->OnRewardedAdLoaded.Add([&] { ++loaded; });
                f->ShowRewardedAd(0);
                ASSERT_NE(Sdk().screen().Showing(), nullptr) << what;
                EXPECT_TRUE(Sdk().screen().Showing()->rewarded) << what;
                EXPECT_EQ(Sdk().screen().Showing()->network, n.label) << what;
                UntilClosed();
                EXPECT_EQ(rewards, skipped ? 0 : 1) << what;
                EXPECT_EQ(loaded, 1) << what << ": asks for its next video by itself";
                EXPECT_TRUE(NetworkInitialization::GetAdNetwork<RewardedBase>(n.network)->isAdLoaded()) << what;
                if (n.network == RT::Zorvik) {
                    EXPECT_EQ(Logged("ZorvikAds Rewarded Ad Skipped"), skipped) << what;
                }
            }
}

TEST_F(AdaptersTest, FullScreenAdPausesGameTimeAndSoundAndGivesThemBack) {
    Screen({IT::Admob}, IT::Admob, {}, RT::Admob);
    OrvaneAdsMediation* f = Ready();
    // A value other than 1 shows that the ad gives back the scale it found, not a fixed default.
    engine::Time::SetTimeScale(0.5f);
    engine::AudioListener::SetPause(false);
    f->ShowInterstitialAd(0);
    Run(2);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::IsPaused());
    const double gameTime = engine::Time::GameTime();
    Run(10);
    // The ad's own countdown cannot depend on game time: that stands still here, yet UntilClosed
    // still sees the ad finish.
    EXPECT_DOUBLE_EQ(engine::Time::GameTime(), gameTime);
    engine::GameObject* label = engine_->KeptScene().Find("OrvaneAdsMediation/TestAds/TestAdCover/TestAdLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->GetComponent<engine::Text>()->text.find("Test Ad - AdMob"), std::string::npos);
    UntilClosed();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(engine::AudioListener::IsPaused());
    EXPECT_TRUE(Logged("Admob Interstitial Ad Closed"));

    // A scene loaded behind the ad sets its own time scale: the ad holds on and gives that back.
    f->LoadAds();
    Run(4);
    f->ShowInterstitialAd(0);
    Run(2);
    const double held = engine::Time::GameTime();
    auto* controller = Make("controller")->AddComponent<twtest::Probe>();
    bool set = false;
    // The probe sets the scale once, on its first update, like a scene starting up behind the ad.
    // Game time must still not move, so the ad has to put zero back, and it must remember the new
    // 1.0 so that closing restores that and not the earlier 0.5.
    controller->onUpdate = [&set](twtest::Probe&) {
        if (!set) engine::Time::SetTimeScale(1.0f);
        set = true;
    };
    Run(5);
    EXPECT_DOUBLE_EQ(engine::Time::GameTime(), held);
    UntilClosed();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AdaptersTest, RewardCountsOnlyWhenTheCountdownRanOutBeforeClosing) {
    Sdk().screen().SetAutoClose(false);
    Screen({}, IT::Admob, {RT::Admob}, RT::Admob);
    OrvaneAdsMediation* f = Ready();
    Sdk().screen().SetAutoClose(false);
    int rewards = 0;
    f->OnRewardedAdCompleted.Add([&] { ++rewards; });
    // ASSERT_NE inside a lambda leaves the lambda, not the test, so a missing button is reported
    // and the steps after the call still run. Press has to return true, which shows that the
    // button accepted the press.
    auto close = [&] {
        engine::GameObject* b = engine_->KeptScene().Find("OrvaneAdsMediation/TestAds/TestAdCover/TestAdClose");
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->GetComponent<engine::Button>()->Press());
    };
    f->ShowRewardedAd(0);
    Run(20);  // a third of the one-second countdown
    close();
    Run(3);
    EXPECT_EQ(rewards, 0);
    f->ShowRewardedAd(0);  // the skipped video was replaced by the next one
    ASSERT_NE(Sdk().screen().Showing(), nullptr);
    // 70 frames are about 1.17 seconds, past the one-second countdown, so closing now counts as
    // watched.
    Run(70);
    EXPECT_NE(Sdk().screen().Showing(), nullptr) << "nobody closed it";
    close();
    Run(3);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdaptersTest, WalkSkipsANetworkThatNeverAnswers) {
    Network("admob", Kind::Interstitial).fault = Fault::NeverAnswers;
    Screen({IT::Admob, IT::Zorvik}, IT::AudienceNetwork, {}, RT::Admob);
    OrvaneAdsMediation* f = Ready();
    // At a one-frame delay a healthy answer would be in long before this, so AdMob's silence is
    // not just lateness. The walk must treat no answer like not loaded and go on to the next entry
    // rather than wait.
    Run(100);
    f->ShowInterstitialAd(0);
    ASSERT_NE(Sdk().screen().Showing(), nullptr);
    EXPECT_EQ(Sdk().screen().Showing()->network, "Zorvik Ads");
    EXPECT_EQ(CountLogged("Zorvik Ads Interstitial Loaded"), 2)
        << "one line per readiness question: the walk's and the show's";
}

TEST_F(AdaptersTest, LoadFailuresAreLoggedWithTheirMessage) {
    Network("admob", Kind::Banner).fault = Fault::LoadError;
    Network("admob", Kind::Banner).errorMessage = "Network error";
    Network("zorvik", Kind::Rewarded).fault = Fault::NoFill;
    Screen({}, IT::Admob, {RT::Zorvik}, RT::Zorvik);
    OrvaneAdsMediation* f = Ready();
    f->ShowBanner(0);
    // The two failures come at different times: the rewarded one during the preload in Ready, the
    // banner one after ShowBanner. The banner carries the message set above, while the no-fill
    // fault brings its own text.
    Run(4);
    EXPECT_TRUE(Logged("Admob Banner failed to load with error: Network error"));
    EXPECT_TRUE(Logged("ZorvikAds Rewarded Ad Error: No fill"));
    EXPECT_TRUE(Sdk().screen().Banners().empty());
}

TEST_F(AdaptersTest, NotificationsDeliveredTwiceOrFromAnotherThreadReachTheGameOnceOnTheMainThread) {
    for (const bool threaded : {false, true}) {
        TearDown();
        SetUp();
        Sdk().SetThreaded(threaded);
        for (const char* n : {"admob", "zorvik", "audience"}) Network(n, Kind::Rewarded).fault = Fault::DeliverTwice;
        AdSequence& s = Screen({}, IT::Admob, {RT::Admob, RT::Zorvik}, RT::AudienceNetwork);
        OrvaneAdsMediation* f = Ready();
        const auto main = std::this_thread::get_id();
        int rewards = 0, offThread = 0;
        f->OnRewardedAdCompleted.Add([&] {
            ++rewards;
            offThread += std::this_thread::get_id() != main;
        });
        for (const RT network : {RT::Admob, RT::Zorvik, RT::AudienceNetwork}) {
            // Naming one network as both entry and fail-over forces that network to serve. All
            // three were named before the start, so their adapters are loaded. Three shows with
            // notifications delivered twice must yield three rewards, not six.
            s.sequence[0].rewarded = {{network}, network};
            f->ShowRewardedAd(0);
            ASSERT_NE(Sdk().screen().Showing(), nullptr) << AdTypeName(network);
            UntilClosed();
        }
        EXPECT_EQ(rewards, 3) << (threaded ? "threaded" : "inline");
        EXPECT_EQ(offThread, 0);
    }
}

TEST_F(AdaptersTest, ZorvikRewardedIgnoresOtherPlacementsFinishing) {
    Screen({IT::Zorvik}, IT::Zorvik, {RT::Zorvik}, RT::Zorvik);
    OrvaneAdsMediation* f = Ready();
    int rewards = 0;
    f->OnRewardedAdCompleted.Add([&] { ++rewards; });
    // Both Zorvik adapters sit on one library, so the end of the interstitial can also be heard by
    // the rewarded adapter. It has to tell by the placement that this finish is not its own and
    // pay nothing.
    f->ShowInterstitialAd(0);  // the interstitial placement finishes
    UntilClosed();
    EXPECT_EQ(rewards, 0);
    Run(2);
    EXPECT_TRUE(NetworkInitialization::GetAdNetwork<InterstitialBase>(IT::Zorvik)->isAdLoaded())
        << "the interstitial asked for its next ad when its own ended";
    auto* z = Adapter<Orvane::Adpater::ZorvikAds::ZorvikRewarded>(11);
    EXPECT_TRUE(z->isAdLoaded());
    // Calls the handler directly, in place of the library, so that the placement and the result
    // can be picked. The skip is logged but brings no reward.
    z->OnFinish("video", sdk::zorvik::ShowResult::Skipped);
    Run(1);
    EXPECT_TRUE(Logged("ZorvikAds Rewarded Ad Skipped")) << "a skip is logged for any placement";
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdaptersTest, AdmobInterstitialIsReplacedAfterItCloses) {
    Screen({IT::Admob}, IT::Admob, {}, RT::Admob);
    OrvaneAdsMediation* f = Ready();
    auto* a = Adapter<admob::AdmobInterstitial>(0);
    // This copy of the handle, taken before the show, lets the old ad object be questioned and
    // compared after the adapter has moved on to a new one.
    const auto first = a->interstitial;
    f->ShowInterstitialAd(0);
    EXPECT_FALSE(a->isAdLoaded()) << "used by the show";
    UntilClosed();
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_NE(a->interstitial, first) << "a fresh ad object asks for the next ad without waiting for a scene load";
    EXPECT_TRUE(a->isAdLoaded());
}

TEST_F(AdaptersTest, RewardedOfferGrantsOnceWhenWatchedToTheEnd) {
    Network("admob", Kind::Rewarded).fault = Fault::VideoSkipped;
    Screen({}, IT::Admob, {RT::Admob}, RT::AudienceNetwork);
    EXPECT_FALSE(RewardedOffer::Available(0)) << "nothing before initialisation";
    Ready();
    ASSERT_TRUE(RewardedOffer::Available(0));
    int unlocked = 0;
    ASSERT_TRUE(RewardedOffer::Show(0, [&] { ++unlocked; }));
    UntilClosed();
    EXPECT_EQ(unlocked, 0) << "skipped";
    EXPECT_TRUE(RewardedOffer::Pending());
    Network("admob", Kind::Rewarded).fault = Fault::None;
    // The second offer takes over from the skipped one, which was still pending. unlocked ends at
    // 1, not 2, so the callback left from the first Show is dropped and not run along with the new
    // one.
    ASSERT_TRUE(RewardedOffer::Show(0, [&] { ++unlocked; }));
    UntilClosed();
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(RewardedOffer::Pending());
    AdGuard::SetReachabilityProbe([] { return false; });
    EXPECT_FALSE(RewardedOffer::Show(0, [&] { ++unlocked; })) << "offline: no request";
}

TEST_F(AdaptersTest, ASkippedVideoNeverBlocksTheNetworksBehindIt) {
    Network("zorvik", Kind::Rewarded).fault = Fault::VideoSkipped;
    Network("zorvik", Kind::Rewarded).latencyFrames = 30;  // its next video takes a while
    Screen({}, IT::Admob, {RT::Zorvik, RT::Admob}, RT::AudienceNetwork);
    OrvaneAdsMediation* f = Ready();
    // Ready's 4 frames plus these 30 outlast the 30-frame delay, so both videos are in.
    Run(30);
    int rewards = 0;
    f->OnRewardedAdCompleted.Add([&] { ++rewards; });
    f->ShowRewardedAd(0);
    ASSERT_NE(Sdk().screen().Showing(), nullptr);
    EXPECT_EQ(Sdk().screen().Showing()->network, "Zorvik Ads");
    UntilClosed();
    // The replacement is still on its way: UntilClosed allows 3 frames after the close, and the
    // answer needs 30. Had it been asked for when the show began, the 60 or so frames of the video
    // would have brought it in.
    EXPECT_FALSE(Adapter<Orvane::Adpater::ZorvikAds::ZorvikRewarded>(11)->isAdLoaded()) << "its video is used up";
    f->ShowRewardedAd(0);
    ASSERT_NE(Sdk().screen().Showing(), nullptr) << "the walk moves on while the first network reloads";
    EXPECT_EQ(Sdk().screen().Showing()->network, "AdMob");
    UntilClosed();
    EXPECT_EQ(rewards, 1);
    Run(30);
    f->ShowRewardedAd(0);
    ASSERT_NE(Sdk().screen().Showing(), nullptr);
    EXPECT_EQ(Sdk().screen().Showing()->network, "Zorvik Ads") << "back first once its next video is in";
}

TEST_F(AdaptersTest, ALoadedVideoIsShownAndPaidOnce) {
    Network("admob", Kind::Rewarded).latencyFrames = 30;  // the next video is not in yet
    Screen({}, IT::Admob, {RT::Admob}, RT::Admob);
    OrvaneAdsMediation* f = Ready();
    Run(30);
    int rewards = 0;
    f->OnRewardedAdCompleted.Add([&] { ++rewards; });
    auto* a = Adapter<admob::AdmobRewarded>(10);
    // Calls the adapter itself, without going through the facade's walk. The first press shows the
    // video; the other two come while the next is loading, so no ad goes up and their UntilClosed
    // calls take 3 frames each. That makes 9 frames since the first close, well inside the
    // 30-frame delay.
    for (int press = 0; press < 3; ++press) {
        a->ShowAd();
        UntilClosed();
    }
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(a->rewardedAd->IsLoaded());
    Run(30);
    a->ShowAd();
    UntilClosed();
    EXPECT_EQ(rewards, 2) << "the next load pays once more";
}

TEST_F(AdaptersTest, NetworksThatStartSlowlyOrFailToStart) {
    // A start of 30 frames outlasts the 4 in Ready, so the requests made there are still waiting
    // when the first two shows are tried.
    for (const char* n : {"admob", "zorvik", "audience"}) Sdk().Config().SetInit(n).frames = 30;
    Sdk().Config().SetInit("zorvik").failRate = 1.0;
    Sdk().Config().SetInit("zorvik").errorMessage = "Game id unknown";
    Screen({IT::Zorvik, IT::Admob}, IT::AudienceNetwork, {RT::Zorvik}, RT::AudienceNetwork);
    OrvaneAdsMediation* f = Ready();
    f->ShowInterstitialAd(0);
    f->ShowRewardedAd(0);
    EXPECT_EQ(Sdk().screen().Showing(), nullptr) << "nothing is ready while the libraries start";
    Run(30);
    f->ShowInterstitialAd(0);
    ASSERT_NE(Sdk().screen().Showing(), nullptr) << "loads asked for during the start are answered after it";
    EXPECT_EQ(Sdk().screen().Showing()->network, "AdMob") << "the network that failed to start is passed over";
    UntilClosed();
    EXPECT_TRUE(Logged("ZorvikAds Rewarded Ad Error: Initialization failed: Game id unknown"));
    f->ShowRewardedAd(0);
    ASSERT_NE(Sdk().screen().Showing(), nullptr);
    EXPECT_EQ(Sdk().screen().Showing()->network, "Audience Network");
    UntilClosed();

    Sdk().Config().SetInit("zorvik").failRate = 0;
    f->LoadAds();  // the next scene load: the failed start is tried again
    // 40 frames hold the repeated 30-frame start and the one-frame answer. Zorvik then serves
    // ahead of the fail-over again, being first in the sequence.
    Run(40);
    f->ShowRewardedAd(0);
    ASSERT_NE(Sdk().screen().Showing(), nullptr);
    EXPECT_EQ(Sdk().screen().Showing()->network, "Zorvik Ads");
    UntilClosed();
}

TEST_F(AdaptersTest, AnAdmobStartThatFailedIsTriedAgainAtTheNextLoad) {
    Sdk().Config().SetInit("admob").failRate = 1.0;
    Screen({IT::Admob}, IT::Admob, {RT::Admob}, RT::Admob);
    OrvaneAdsMediation* f = Ready();
    EXPECT_TRUE(Logged("Admob Interstitial Ad fail to load"));
    // AdMob is both the entry and the fail-over, so no other network can step in.
    f->ShowInterstitialAd(0);
    EXPECT_EQ(Sdk().screen().Showing(), nullptr);
    Sdk().Config().SetInit("admob").failRate = 0;
    f->LoadAds();
    Run(4);
    f->ShowInterstitialAd(0);
    ASSERT_NE(Sdk().screen().Showing(), nullptr);
    EXPECT_EQ(Sdk().screen().Showing()->network, "AdMob");
}

TEST_F(AdaptersTest, AnExpiredAdIsNeverOffered) {
    const struct {
        RT first;
        const char* sim;
        const char* label;
    } cases[] = {{RT::Admob, "admob", "AdMob"},
                 {RT::Zorvik, "zorvik", "Zorvik Ads"},
                 {RT::AudienceNetwork, "audience", "Audience Network"}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Network(c.sim, Kind::Rewarded).expireFrames = 100;
        Screen({IT::Admob}, IT::Admob, {c.first}, c.first);
        OrvaneAdsMediation* f = Ready();
        auto* a = NetworkInitialization::GetAdNetwork<RewardedBase>(c.first);
        ASSERT_TRUE(a->isAdLoaded()) << c.label;
        // The ad arrived early in Ready's four frames, so 100 more take it past its 100-frame
        // life.
        Run(100);
        EXPECT_FALSE(a->isAdLoaded()) << c.label << ": expired";
        f->ShowRewardedAd(0);
        EXPECT_EQ(Sdk().screen().Showing(), nullptr) << c.label;
        // No LoadAds call is needed: the adapter gets a replacement for the expired ad itself, and
        // 4 frames are enough for the one-frame answer.
        Run(4);
        EXPECT_TRUE(a->isAdLoaded()) << c.label << ": asked for a fresh one";
        f->ShowRewardedAd(0);
        ASSERT_NE(Sdk().screen().Showing(), nullptr) << c.label;
        EXPECT_EQ(Sdk().screen().Showing()->network, c.label);
        UntilClosed();
    }
}

TEST_F(AdaptersTest, ANetworkThatPacesItsRequestsIsPassedOverMeanwhile) {
    auto& admob = Network("admob", Kind::Interstitial);
    // The first request is the preload, the second follows the first close, and the third, after
    // the second close, goes over the 2 allowed. Two one-second ads take some 130 frames, so all
    // three requests fall within the 600-frame window and the third meets the block.
    admob.paceRequests = 2;
    admob.paceWindowFrames = 600;
    admob.paceBlockFrames = 300;
    Screen({IT::Admob}, IT::Zorvik, {}, RT::Admob);
    OrvaneAdsMediation* f = Ready();
    for (int i = 0; i < 2; ++i) {
        f->ShowInterstitialAd(0);
        ASSERT_NE(Sdk().screen().Showing(), nullptr);
        EXPECT_EQ(Sdk().screen().Showing()->network, "AdMob");
        UntilClosed();  // and asks for the next ad, the second and third requests
    }
    f->ShowInterstitialAd(0);
    ASSERT_NE(Sdk().screen().Showing(), nullptr);
    EXPECT_EQ(Sdk().screen().Showing()->network, "Zorvik Ads") << "over the limit: no fill, the fail-over serves";
    UntilClosed();
    // These come on top of the roughly 60 frames the fail-over's ad took, so the 300-frame block
    // has run out before LoadAds asks again.
    Run(300);
    f->LoadAds();
    Run(4);
    f->ShowInterstitialAd(0);
    ASSERT_NE(Sdk().screen().Showing(), nullptr);
    EXPECT_EQ(Sdk().screen().Showing()->network, "AdMob") << "filled again once the block is over";
}

TEST_F(AdaptersTest, TheBackKeyBelongsToAFullScreenAd) {
    engine_->AddSubsystem(&engine::Input::Get());  // ahead of the mediation's frame, as in the game
    for (const Kind k : {Kind::Interstitial, Kind::Rewarded}) Network("admob", k).closeAfter = 0.5f;
    Screen({IT::Admob}, IT::Admob, {RT::Admob}, RT::Admob);
    OrvaneAdsMediation* f = Ready();
    Sdk().screen().SetAutoClose(false);
    int gameSawBack = 0, rewards = 0;
    Make("garage")->AddComponent<twtest::Probe>()->onUpdate = [&](twtest::Probe&) {
        gameSawBack += engine::Input::BackKeyDown();
    };
    f->OnRewardedAdCompleted.Add([&] { ++rewards; });
    // Holds the key down for one frame and up for another, so that the next call is a new press
    // and not a key still held.
    auto back = [&] {
        engine::Input::SimulateKey(SDLK_ESCAPE, true);
        Run(1);
        engine::Input::SimulateKey(SDLK_ESCAPE, false);
        Run(1);
    };
    engine::GameObject* closeButton = engine_->KeptScene().Find("OrvaneAdsMediation/TestAds/TestAdCover/TestAdClose",
                                                                true);
    ASSERT_NE(closeButton, nullptr);
    for (const bool rewarded : {false, true}) {
        rewarded ? f->ShowRewardedAd(0) : f->ShowInterstitialAd(0);
        ASSERT_NE(Sdk().screen().Showing(), nullptr);
        // These 6 frames and the 2 in back() stay below the 30 that half a second takes. The next
        // 30 bring the total to 38, past the close button's delay but short of the 60-frame
        // countdown, which is why the rewarded round ends as a skip.
        Run(6);
        EXPECT_FALSE(closeButton->activeInHierarchy()) << "no close button yet";
        back();
        EXPECT_NE(Sdk().screen().Showing(), nullptr) << "before its close button shows the ad stays";
        Run(30);
        EXPECT_TRUE(closeButton->activeInHierarchy());
        back();
        EXPECT_EQ(Sdk().screen().Showing(), nullptr) << "once it shows, back closes the ad";
        EXPECT_EQ(gameSawBack, 0) << "the game behind never saw the key";
        Run(4);
    }
    EXPECT_EQ(rewards, 0) << "closing a rewarded video early is a skip";
    back();
    EXPECT_EQ(gameSawBack, 1) << "with no ad up the key is the game's again";
}

// Main menu, garage and back, the level, a failed level left by its garage button: only the
// banners the screen on show asks for are ever up, one per position.
TEST_F(AdaptersTest, BannersFollowTheScreensAndNeverPileUp) {
    // Three screens: 0 and 2 share the bottom centre with different networks, while 1 sits at the
    // bottom left. The shared position brings out replacement; the separate one lets two banners
    // stand together.
    AdSequence& s = Use(Settings(3));
    using P = NetworkType::BannerPosition;
    s.sequence[0].banner = {true, NetworkType::BannerSize::Banner, P::Bottom_Center, {BT::Admob}, BT::Admob};
    s.sequence[1].banner = {true, NetworkType::BannerSize::Banner, P::Bottom_Left, {BT::AudienceNetwork}, BT::Admob};
    s.sequence[2].banner = {true, NetworkType::BannerSize::Banner, P::Bottom_Center, {BT::Zorvik}, BT::Zorvik};
    OrvaneAdsMediation* f = Ready();
    auto networks = [&] {
        std::vector<std::string> up;
        for (const auto& b : Sdk().screen().Banners()) up.push_back(b.network);
        return up;
    };
    // Scenes that ask for a screen's banner as they are switched in, or for none.
    auto scene = [&](const char* name, int adSceneId) {
        // The builder and its callback run later, when the scene is loaded, so f and the id are
        // captured by value; this lambda's own parameters are gone by then. The id -1 marks a
        // scene that asks for no banner.
        engine::SceneManager::AddToBuild(name, engine::PlainBuilder([f, adSceneId](engine::Scene& sc) {
                                             auto* asker = sc.CreateObject("asker")->AddComponent<twtest::Probe>();
                                             asker->onAwake = [f, adSceneId](twtest::Probe&) {
                                                 if (adSceneId < 0) return;
                                                 f->HideBanner();
                                                 f->ShowBanner(adSceneId);
                                             };
                                         }));
    };
    scene("Menu", 0);
    scene("GamePlay", 1);
    scene("Garage", -1);

    engine::SceneManager::LoadScene("Menu");
    Run(4);
    for (int visit = 0; visit < 3; ++visit) {  // garage and back: the main menu asks again
        f->ShowBanner(0);
        Run(4);
    }
    // Four requests for the same position, one from the scene and three from the visits, leave a
    // single banner.
    EXPECT_EQ(networks(), std::vector<std::string>{"AdMob"});
    f->ShowBanner(2);  // another network at the same position replaces it
    Run(4);
    EXPECT_EQ(networks(), std::vector<std::string>{"Zorvik Ads"});
    f->ShowBanner(0);
    Run(4);

    engine::SceneManager::LoadScene("GamePlay");
    Run(5);
    EXPECT_EQ(networks(), std::vector<std::string>{"Audience Network"}) << "the menu's banner stays behind";
    f->ShowBanner(0);  // the level's screen at another position
    Run(4);
    EXPECT_EQ(networks().size(), 2u);
    f->HideBanner();
    EXPECT_TRUE(networks().empty()) << "hiding hides every banner shown";

    f->ShowBanner(1);  // on its way when the failed level is left by its garage button
    // The scene is switched before the one-frame answer can arrive, so the banner is still just a
    // request. Six frames later the answer has had time to come in and must have been dropped, as
    // the garage scene itself hides nothing.
    engine::SceneManager::LoadScene("Garage");
    Run(6);
    EXPECT_TRUE(networks().empty()) << "no banner follows the player into a screen that asks for none";
    EXPECT_EQ(f->BannersShown(), 0u);
}
