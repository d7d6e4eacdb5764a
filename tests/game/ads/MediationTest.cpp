#include <gtest/gtest.h>

#include "AdsTest.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdDiagnostics.h"
#include "game/ads/AdGuard.h"
#include "game/ads/RewardedBase.h"

using adstest::AdsTest;
using adstest::Fakes;
using IT = OrvaneAdsData::InterstitialAdType;
using RT = OrvaneAdsData::RewardedAdType;
using BT = OrvaneAdsData::BannerAdType;

namespace {
// CountLogged matches entire lines, so the wording has to equal the facade's message exactly.
constexpr const char* kNotInitialized = "Orvane is not Initialize. Call Initialize Method first";
using Trace = std::vector<std::string>;

// Raises the shared rewarded notifications, as a network's adapter does.
struct RewardedProbe : RewardedBase {
    // The overrides exist to satisfy the abstract base. The notifications below are static and
    // need no probe object.
    void Initialize(const std::string&, const std::string&, NetworkType::Consent) override {}
    void LoadAd() override {}
    void ShowAd() override {}
    bool isAdLoaded() override { return false; }
    static void Loaded() { RaiseLoaded(); }
    static void Completed() { RaiseCompleted(); }
};

class MediationTest : public AdsTest {
public:
    void SetUp() override {
        AdsTest::SetUp();
        Fakes::Install();
    }
    // The trace after initialisation, without its "init" lines.
    Trace After(const std::function<void()>& act) {
        // Clearing first limits the result to what the action caused. It is returned as a copy, so
        // a later call cannot alter a trace already taken.
        Fakes::Trace().clear();
        act();
        return Fakes::Trace();
    }
};
}  // namespace

TEST_F(MediationTest, BeforeInitialisationShowsReportAndHidesDoNothing) {
    Use(Settings());
    OrvaneAdsMediation* f = MakeFacade();
    EXPECT_EQ(OrvaneAdsMediation::Instance.Get(), f);
    // Screen 1 exists in the default two-entry settings, so the errors come from the missing
    // initialisation and not from the range check.
    for (const auto& show : std::vector<std::function<void()>>{
             [&] { f->ShowBanner(1); }, [&] { f->ShowInterstitialAd(1); }, [&] { f->ShowRewardedAd(1); },
             [&] { f->ShowNativeAd(1, nullptr, nullptr, nullptr, nullptr, nullptr); }, [&] { f->LoadAds(); }})
        show();
    EXPECT_EQ(CountLogged(kNotInitialized), 5);
    EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 5u) << "reported as errors";
    // All the shows asked for screen 1, yet the id is still 0: a request refused this early leaves
    // no mark.
    EXPECT_EQ(f->SceneId(), 0);
    f->HideBanner();
    f->HideNativeAd();
    EXPECT_TRUE(Fakes::Trace().empty());
    // Still the five errors from the shows, so hiding too early is silent.
    EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 5u);
}

TEST_F(MediationTest, InitialisationInitialisesEveryNamedNetworkOnceInOrder) {
    AdSequence& s = Use(Settings(2));
    s.consent = NetworkType::Consent::Granted;
    // Repeats are planted on purpose: Zorvik is both listed and fail-over here, and
    // AudienceNetwork is named for rewarded ads on both screens.
    s.sequence[0].interstitial = {{IT::Zorvik, IT::Admob}, IT::Zorvik};
    s.sequence[0].rewarded = {{}, RT::AudienceNetwork};
    s.sequence[0].banner.sequence = {BT::Zorvik};
    s.sequence[0].banner.failOver = BT::Zorvik;
    s.sequence[1].interstitial = {{IT::OrvaneAds, IT::AudienceNetwork}, IT::Admob};
    s.sequence[1].rewarded = {{RT::AudienceNetwork}, RT::Admob};
    s.sequence[1].banner.failOver = BT::AudienceNetwork;
    s.sequence[1].nativeAd._enable = true;
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    EXPECT_TRUE(f->IsInitialized());
    // Order of first mention, list before fail-over: screen 0 gives 1, 0 and a repeated 1; screen
    // 1 gives OrvaneAds, which has no adapter, then 2 and a repeated 0. What remains is 1, 0, 2.
    EXPECT_EQ(f->initializedInterstitialAds, (std::vector<int>{1, 0, 2}));
    // Screen 0 has an empty rewarded list, so its fail-over supplies 12; screen 1 repeats 12 and
    // adds 10.
    EXPECT_EQ(f->initializedRewardedAds, (std::vector<int>{12, 10}));
    EXPECT_EQ(f->initializedBannerAds, (std::vector<int>{21, 22}));
    EXPECT_EQ(f->initializedNativeAds, (std::vector<int>{30}));
    for (const auto& line : Fakes::Trace()) EXPECT_EQ(line.back(), '0') << "consent Granted reaches " << line;
    const auto info = Lines(engine::LogLevel::Info);
    // Entry by entry: interstitials, rewarded, banners; a network already initialised for its kind is skipped.
    const Trace expected{"InitializeAdNetworks Initialized", "Zorvik Interstitial Initialized",
                         "Admob Interstitial Initialized",   "AudienceNetwork Rewarded Initialized",
                         "Zorvik Banner Initialized",        "AudienceNetwork Interstitial Initialized",
                         "Admob Rewarded Initialized",       "AudienceNetwork Banner Initialized",
                         "InitializeAds Initialized",        "Orvane Initialized"};
    // The native network is initialised too but writes no line at this level, so it is absent from
    // the list.
    EXPECT_EQ(info, expected);
    // Preloading covers interstitials and rewarded ads in initialisation order; banners and native
    // ads are loaded when shown.
    EXPECT_EQ(After([&] { f->LoadAds(); }), (Trace{"load 1", "load 0", "load 2", "load 12", "load 10"}));
}

TEST_F(MediationTest, InterstitialAndRewardedWalks) {
    AdSequence& s = Use(Settings(1));
    OrvaneAdsMediation* f = MakeFacade();
    // Changing the settings after the facade is made still works, because on-demand mode does not
    // read the networks until Initialize.
    s.sequence[0].interstitial = {{IT::Admob, IT::Zorvik}, IT::AudienceNetwork};
    s.sequence[0].rewarded = {{RT::Zorvik, RT::Admob}, RT::Zorvik};
    f->Initialize();
    // The list is 0, 1 with fail-over 2. The walk asks in that order and stops at the first ready
    // network: with 0 and 1 both ready, 1 is never asked; with none ready, all three are asked and
    // nothing is shown.
    const struct {
        std::vector<int> ready;
        Trace interstitial;
    } cases[] = {
        {{1}, {"ready 0", "ready 1", "show 1"}},
        {{0, 1}, {"ready 0", "show 0"}},
        {{2}, {"ready 0", "ready 1", "ready 2", "show 2"}},
        {{}, {"ready 0", "ready 1", "ready 2"}},
    };
    for (const auto& c : cases) {
        Fakes::Ready() = c.ready;
        EXPECT_EQ(After([&] { f->ShowInterstitialAd(0); }), c.interstitial);
    }
    Fakes::Ready() = {};
    // The list is 11, 10 with fail-over 11, and the fail-over is not dropped as a repeat, so 11 is
    // asked twice.
    EXPECT_EQ(After([&] { f->ShowRewardedAd(0); }), (Trace{"ready 11", "ready 10", "ready 11"}))
        << "the fail-over is asked last, even if listed";
    Fakes::Ready() = {10};
    EXPECT_EQ(After([&] { f->ShowRewardedAd(0); }), (Trace{"ready 11", "ready 10", "show 10"}));
    EXPECT_TRUE(Lines(engine::LogLevel::Error).empty()) << "an unserved walk reports nothing";
}

TEST_F(MediationTest, WalkSkipsKeysWithoutAdapterAndEmptyListsAskOnlyTheFailOver) {
    AdSequence& s = Use(Settings(2));
    s.sequence[0].interstitial = {{IT::OrvaneAds, IT::Zorvik}, IT::OrvaneAds};
    s.sequence[1].interstitial = {{}, IT::AudienceNetwork};
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    // Both networks are ready throughout, so what is shown depends on the lists alone: screen 1
    // must go to its fail-over 2 although 1 could serve.
    Fakes::Ready() = {1, 2};
    EXPECT_EQ(After([&] { f->ShowInterstitialAd(0); }), (Trace{"ready 1", "show 1"}));
    EXPECT_EQ(After([&] { f->ShowInterstitialAd(1); }), (Trace{"ready 2", "show 2"}));
    EXPECT_EQ(f->SceneId(), 1);
}

TEST_F(MediationTest, SceneIdRange) {
    // Five entries make 0 to 4 the valid ids; 5 and -1 below are the nearest values outside.
    Use(Settings(5)).sequence[3].nativeAd._enable = true;
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    f->ShowInterstitialAd(4);
    EXPECT_EQ(f->SceneId(), 4);
    f->ShowNativeAd(2, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(f->SceneId(), 4) << "a switched-off native ad records no screen";
    f->ShowNativeAd(3, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(f->SceneId(), 3);
    f->ShowInterstitialAd(4);
    for (const int bad : {5, -1}) {
        // A fresh capture for each bad id keeps the count at two, one error from the banner and
        // one from the icon, instead of adding up over the loop.
        engine::LogCapture capture;
        f->ShowBanner(bad);
        f->ShowIconAd(nullptr, bad);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2) << bad;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Scene Id is out of range"));
        EXPECT_EQ(f->SceneId(), 4) << "a refused request keeps the scene id";
        EXPECT_EQ(f->BannerAdNetwork(), nullptr);
    }
}

// Interstitials wait for a minute of play from the start and between two; the pause dialog's
// time does not count. Rewarded videos, asked for by the player, are never paced.
TEST_F(MediationTest, InterstitialsArePacedByPlayAndRewardedVideosNever) {
    AdSequence& s = Use(Settings(2));
    s.interstitialInterval = 60;
    // Screen 1 is used because the id starts at 0; the check after the first paced request can
    // then see it change.
    s.sequence[1].interstitial = {{IT::Admob}, IT::Admob};
    s.sequence[1].rewarded = {{RT::Admob}, RT::Admob};
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    // Both ads are ready for the whole test, so an empty trace can only mean pacing, which refuses
    // before any adapter is asked.
    Fakes::Ready() = {0, 10};
    const Trace shown{"ready 0", "show 0"};
    // Frames last 1/60 s, so this is 59 s of play, one short of the interval; hence the "1 s of
    // play to go" in the log.
    Run(59 * 60);
    EXPECT_EQ(After([&] { f->ShowInterstitialAd(1); }), Trace{}) << "none in the first minute";
    // A paced request still records its screen, unlike one refused for a bad id.
    EXPECT_EQ(f->SceneId(), 1);
    EXPECT_TRUE(Logged("Interstitial for ad scene id 1 paced: 1 s of play to go"));
    EXPECT_EQ(After([&] { f->ShowRewardedAd(1); }), (Trace{"ready 10", "show 10"}));
    // 61 frames are a little over one second. The extra frame takes the total past 60 s even if
    // the summed frame times round down.
    Run(61);
    EXPECT_EQ(After([&] { f->ShowInterstitialAd(1); }), shown);
    Run(10 * 60);
    EXPECT_EQ(After([&] { f->ShowInterstitialAd(1); }), Trace{}) << "a pause soon after";
    EXPECT_EQ(After([&] { f->ShowRewardedAd(1); }), (Trace{"ready 10", "show 10"})) << "right after an interstitial";
    engine::Time::SetTimeScale(0);  // the pause dialog holds game time
    // Two minutes of frames at time scale 0 add no play, so the count still stands at 10 s since
    // the last interstitial.
    Run(120 * 60);
    EXPECT_EQ(After([&] { f->ShowInterstitialAd(1); }), Trace{});
    engine::Time::SetTimeScale(1);
    // 10 s before the pause and 51 s after it make 61 s, just past the interval.
    Run(51 * 60);
    EXPECT_EQ(After([&] { f->ShowInterstitialAd(1); }), shown);
    bool described = false;
    // Two requests were served and three paced: at 59 s, at 10 s after the first showing, and
    // during the pause. Paced ones are not listed under asked.
    for (const auto& line : AdDiagnostics::Describe())
        described = described ||
                    line.find("interstitial  asked: AdMob, AdMob  served: AdMob, AdMob  paced: 3") != std::string::npos;
    EXPECT_TRUE(described) << "the report counts the paced requests";
    // The interval is read at each request, so setting it to 0 takes effect at once, right after
    // an interstitial.
    s.interstitialInterval = 0;
    EXPECT_EQ(After([&] { f->ShowInterstitialAd(1); }), shown) << "no pacing";
}

TEST_F(MediationTest, BannerUsesTheFirstListedNetworkElseTheFailOver) {
    AdSequence& s = Use(Settings(2));
    s.sequence[0].banner = {true,
                            NetworkType::BannerSize::SmartBanner,
                            NetworkType::BannerPosition::Bottom_Left,
                            {BT::Zorvik, BT::Admob},
                            BT::AudienceNetwork};
    s.sequence[1].banner = {
        false, NetworkType::BannerSize::Banner, NetworkType::BannerPosition::Top_Right, {}, BT::AudienceNetwork};
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    EXPECT_EQ(After([&] { f->HideBanner(); }), Trace{}) << "no banner shown yet";
    // Zorvik is listed first, hence key 21, with SmartBanner as 1 and Bottom_Left as 5. Banners
    // are loaded without a readiness question, so neither Admob nor the fail-over is tried.
    EXPECT_EQ(After([&] { f->ShowBanner(0); }), Trace{"load 21 1 5"});
    // With an empty list the fail-over 22 is used; Banner is 0 and Top_Right is 1.
    EXPECT_EQ(After([&] { f->ShowBanner(1); }), Trace{"load 22 0 1"}) << "the Enable flag is not consulted";
    // The most recent banner goes first, then the earlier one, which the second show had left in
    // place.
    EXPECT_EQ(After([&] { f->HideBanner(); }), (Trace{"hide 22", "hide 21"})) << "hiding hides every banner shown";
    // The first hide emptied the list of shown banners, but the facade still remembers its last
    // adapter.
    EXPECT_EQ(After([&] { f->HideBanner(); }), Trace{"hide 22"}) << "the last adapter is asked again";
}

TEST_F(MediationTest, HiddenAdsChangeNothing) {
    AdSequence& s = Use(Settings(1));
    s.hideAds = true;
    s.sequence[0].iconAd._enable = true;
    s._icon = "builtin:house-icon";
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    EXPECT_TRUE(Logged("Hide Ads are true. So, not initialization Orvane."));
    EXPECT_FALSE(f->IsInitialized());
    engine::GameObject* icon = Make("icon");
    // Started after Initialize, whose message is expected, so that it covers just the calls below.
    engine::LogCapture capture;
    f->ShowBanner(0);
    f->HideBanner();
    f->ShowIconAd(icon, 0);
    f->HideIconAd(icon);
    f->ShowInterstitialAd(0);
    f->LoadAds();
    // With ads hidden even the not-initialised error is left out, though LoadAds and the shows run
    // on an uninitialised facade.
    EXPECT_TRUE(capture.Lines().empty());
    // HideIconAd is ignored as well, otherwise the icon would now be off.
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(Fakes::Trace().empty());
}

TEST_F(MediationTest, SecondFacadeInAutoModeDestroysItselfAndIsRefused) {
    AdSequence& s = Use(Settings(1));
    s.Init = NetworkType::InitializiationType::Auto;
    s.sequence[0].rewarded = {{RT::Admob}, RT::Admob};
    OrvaneAdsMediation* first = MakeFacade("first");
    ASSERT_TRUE(first->IsInitialized());
    int completions = 0;
    first->OnRewardedAdCompleted.Add([&] { ++completions; });
    // Moves consent away from Default, so that the reset by the second facade can be seen.
    first->GrantConsent();
    // Taken before the second facade exists; an equal count afterwards shows that it neither added
    // a subscription nor removed the first one's.
    const size_t loadedSubscribers = RewardedBase::OnAdLoaded.Count();

    engine::GameObject* secondObject = Make("second");
    auto* second = secondObject->AddComponent<OrvaneAdsMediation>();
    EXPECT_EQ(s.consent, NetworkType::Consent::Default) << "the second facade resets consent first";
    EXPECT_FALSE(second->IsInitialized());
    EXPECT_EQ(OrvaneAdsMediation::Instance.Get(), first);
    EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 1u) << "the registry refuses the second filling";
    EXPECT_EQ(CountLogged("Orvane Initialized"), 1);
    EXPECT_EQ(RewardedBase::OnAdLoaded.Count(), loadedSubscribers);
    // Destruction is deferred, so the second object can be looked for only after a frame has
    // ended.
    Run(1);
    EXPECT_EQ(engine_->ActiveScene().Find("second"), nullptr) << "destroyed at the end of the frame";
    RewardedProbe::Completed();
    EXPECT_EQ(completions, 1) << "the first facade still forwards completions";

    // The first facade also meets the refusal when started again, and keeps one scene-load subscription.
    first->Initialize();
    engine::SceneManager::AddToBuild("Next", engine::PlainBuilder([](engine::Scene&) {}));
    engine::SceneManager::LoadScene("Next");
    // The scene change happens in the frame that follows, so the trace is emptied here to hold the
    // preload alone.
    Fakes::Trace().clear();
    Run(1);
    // A second scene-load subscription, left by the repeated Initialize, would double these lines.
    // Screen 0 sets no interstitial; key 0 comes from the default fail-over.
    EXPECT_EQ(Fakes::Trace(), (Trace{"load 0", "load 10"})) << "every scene load preloads once";
}

TEST_F(MediationTest, OnDemandWaitsForInitialize) {
    Use(Settings(1));
    OrvaneAdsMediation* f = MakeFacade();
    // The counterpart of Auto mode, where adding the component would already have initialised it.
    EXPECT_FALSE(f->IsInitialized());
    EXPECT_TRUE(Fakes::Trace().empty());
}

TEST_F(MediationTest, ConsentOperationsSetTheSettingsAndReachOnlyLaterInitialisation) {
    AdSequence& s = Use(Settings(1));
    s.sequence[0].interstitial = {{IT::Admob}, IT::Admob};
    OrvaneAdsMediation* f = MakeFacade();
    f->RevokeConsent();
    EXPECT_EQ(s.consent, NetworkType::Consent::Revoked);
    EXPECT_TRUE(Logged("Consent Revoked"));
    f->Initialize();
    // The last character of an "init" line is the consent, and 1 is Revoked.
    EXPECT_EQ(Fakes::Trace().back().back(), '1');
    f->GrantConsent();
    EXPECT_EQ(s.consent, NetworkType::Consent::Granted);
    EXPECT_TRUE(Logged("Consent Granted"));
    // No "init" line appears, so the adapters keep the Revoked they were given although the
    // settings now say Granted. Key 10 is the default rewarded fail-over.
    EXPECT_EQ(After([&] { f->LoadAds(); }), (Trace{"load 0", "load 10"})) << "no adapter is initialised again";
}

TEST_F(MediationTest, RewardedNotificationsReachSubscribersInOrder) {
    Use(Settings(1));
    OrvaneAdsMediation* f = MakeFacade();
    // The event is static, so a handler from an earlier owner could linger; this one stands in for
    // it and must be gone after Initialize.
    RewardedBase::OnAdCompleted.Add([] { Fakes::Trace().push_back("stale subscriber"); });
    f->Initialize();
    EXPECT_TRUE(After([] { RewardedProbe::Completed(); }).empty())
        << "initialisation makes the facade the only subscriber; nobody listens yet";
    Trace order;
    f->OnRewardedAdCompleted.Add([&] { order.push_back("a"); });
    f->OnRewardedAdCompleted.Add([&] { order.push_back("b"); });
    f->OnRewardedAdLoaded.Add([&] { order.push_back("loaded"); });
    RewardedProbe::Loaded();
    RewardedProbe::Completed();
    // Completed was raised once and reached both handlers in the order they subscribed; the loaded
    // handler heard only its own event.
    EXPECT_EQ(order, (Trace{"loaded", "a", "b"}));
}

TEST_F(MediationTest, IconAdShowsPictureSizeAndOneLinkButton) {
    AdSequence& s = Use(Settings(2));
    s._icon = "builtin:house-icon";
    s._url = "https://tillwick.example/more";
    s.sequence[0].iconAd = {true, {90, 60}};
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    engine::GameObject* icon = Make("icon");
    auto* rect = icon->AddComponent<engine::RectTransform>();
    auto* image = icon->AddComponent<engine::Image>();
    f->ShowIconAd(icon, 0);
    // Shown twice on purpose: the second call has to reuse the button and its click handler.
    f->ShowIconAd(icon, 0);
    EXPECT_NE(image->sprite.texture, nullptr);
    EXPECT_EQ(rect->sizeDelta, glm::vec2(90, 60));
    ASSERT_EQ(icon->GetComponents<engine::Button>().size(), 1u) << "shown twice, one button";
    icon->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{s._url}) << "a click opens the link once";

    // Screen 1 has its icon ad off by default. Showing it there switches the object off, and
    // showing screen 0 again must switch it back on.
    f->ShowIconAd(icon, 1);
    EXPECT_FALSE(icon->activeSelf()) << "a screen without the icon ad hides it";
    f->ShowIconAd(icon, 0);
    EXPECT_TRUE(icon->activeSelf());
    f->HideIconAd(icon);
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(MediationTest, IconAdLinksAreSchemeChecked) {
    AdSequence& s = Use(Settings(1));
    s._icon = "builtin:house-icon";
    s._url = "file:///etc/passwd";
    s.sequence[0].iconAd._enable = true;
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    engine::GameObject* icon = Make("icon");
    f->ShowIconAd(icon, 0);
    // The button is created in spite of the link; the refusal comes at the click, where a file
    // scheme is not opened, unlike the https link in the test above.
    icon->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
}

TEST_F(MediationTest, AdGuardNeedsInternetAndFacade) {
    Use(Settings(1));
    bool online = true;
    // The probe reads the variable through a reference, so flipping it later changes the answer
    // without installing a new probe.
    AdGuard::SetReachabilityProbe([&] { return online; });
    EXPECT_FALSE(AdGuard::CanRequest()) << "no facade";
    MakeFacade();
    // The facade is never initialised here: its existence and a reachable internet are enough for
    // a request to be allowed.
    EXPECT_TRUE(AdGuard::CanRequest());
    online = false;
    EXPECT_FALSE(AdGuard::CanRequest());
}
