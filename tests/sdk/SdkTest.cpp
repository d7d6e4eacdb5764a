/*
 * Checks the simulated ad libraries by playing out frames by hand. A test sets how a network
 * behaves in the runtime's configuration, creates an ad object, hooks its notifications, asks for
 * a load or a show and then runs ticks until the answer is due. The runtime is one process-wide
 * object that holds the configuration, the deliveries and the screen, so settings would leak from
 * test to test without the resets around them. Settings go in before the call they should affect,
 * and tick counts are chosen to land just before or just after an event. The two parser tests work
 * on a TestAds object of their own and need no runtime.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "sdk/admob/InterstitialAd.h"
#include "sdk/admob/RewardedAd.h"
#include "sdk/audience/AudienceNetworkAds.h"
#include "sdk/common/Remembered.h"
#include "sdk/common/Runtime.h"
#include "sdk/common/TestAds.h"
#include "sdk/zorvik/Advertisement.h"

using sdk::Fault;
using sdk::Kind;
using sdk::Runtime;

namespace {

class SdkTest : public ::testing::Test {
public:
    // Reset comes first and the delivery mode second, the same order that tests use when they
    // reset halfway through. A test that wants another delivery mode sets it in its own body.
    void SetUp() override {
        Runtime::Get().Reset();
        Runtime::Get().SetThreaded(false);
    }
    void TearDown() override { Runtime::Get().Reset(); }
    // Each frame is a Sync followed by a Tick. The closing Sync lets through what the last Tick
    // delivered, so a check placed right after Ticks(n) sees the outcome of n whole frames.
    static void Ticks(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            Runtime::Get().Sync();
            Runtime::Get().Tick(dt);
        }
        Runtime::Get().Sync();
    }
};

}  // namespace

TEST(TestAdsFile, ParsesBehaviourPerNetworkAndKind) {
    sdk::TestAds t;
    std::string error;
    ASSERT_TRUE(
        t.Parse(R"({"admob": {"rewarded": {"fillRate": 0.5, "latencyFrames": 3, "fault": "videoSkipped", "seconds": 2}},
                            "zorvik": {"banner": {"fault": "loadError", "errorMessage": "Timeout"}}})",
                error))
        << error;
    EXPECT_DOUBLE_EQ(t.Get("admob", Kind::Rewarded).fillRate, 0.5);
    EXPECT_EQ(t.Get("admob", Kind::Rewarded).latencyFrames, 3);
    EXPECT_EQ(t.Get("admob", Kind::Rewarded).fault, Fault::VideoSkipped);
    EXPECT_EQ(t.Get("zorvik", Kind::Banner).errorMessage, "Timeout");
    EXPECT_EQ(t.Get("audience", Kind::Native).fault, Fault::None) << "unconfigured kinds use the defaults";

    // Parses into the same object again, so the checks below see the second document: admob is not
    // in it and must answer with defaults.
    ASSERT_TRUE(t.Parse(R"({"zorvik": {"init": {"frames": 90, "failRate": 0.25, "errorMessage": "Unknown game"},
                                       "rewarded": {"closeAfter": 3, "expireFrames": 600, "order": "varies", "pacing": true},
                                       "interstitial": {"pacing": {"requests": 3, "windowFrames": 120, "blockFrames": 60}}}})",
                        error))
        << error;
    EXPECT_EQ(t.Init("zorvik").frames, 90);
    EXPECT_DOUBLE_EQ(t.Init("zorvik").failRate, 0.25);
    EXPECT_EQ(t.Init("zorvik").errorMessage, "Unknown game");
    EXPECT_EQ(t.Init("admob").frames, 0) << "a network that is not told starts at once";
    const auto& r = t.Get("zorvik", Kind::Rewarded);
    EXPECT_FLOAT_EQ(r.closeAfter, 3);
    EXPECT_EQ(r.expireFrames, 600);
    EXPECT_EQ(r.order, sdk::Order::Varies);
    // The value true stands for a ready-made limit, 5 requests in 3600 frames, which is a minute
    // at 60 frames a second. An object in the same place, as for the interstitial, gives the three
    // numbers itself.
    EXPECT_EQ(r.paceRequests, 5) << "pacing on: the realistic default limit";
    EXPECT_EQ(r.paceWindowFrames, 3600);
    const auto& i = t.Get("zorvik", Kind::Interstitial);
    EXPECT_EQ(i.paceRequests, 3);
    EXPECT_EQ(i.paceWindowFrames, 120);
    EXPECT_EQ(i.paceBlockFrames, 60);
    // 60 frames x 60 seconds x 60 minutes = 216000 frames.
    EXPECT_EQ(t.Get("admob", Kind::Rewarded).expireFrames, 60 * 60 * 60) << "ads expire after an hour by default";
    EXPECT_EQ(t.Get("admob", Kind::Rewarded).paceRequests, 0) << "no limit by default";
}

// Pairs each bad document with text its error must contain. Errors name the place as a dotted path
// of network, kind and key, so a misspelt setting can be found in the file. The check is a
// substring search, which leaves the rest of the message free to change.
TEST(TestAdsFile, FaultsNameTheFieldAndKeepTheOldBehaviour) {
    const struct {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"adcolony": {}})", "adcolony: unknown network"},
        {R"({"admob": {"video": {}}})", "admob.video: unknown ad kind"},
        {R"({"admob": {"banner": {"fillRate": 2}}})", "admob.banner.fillRate"},
        {R"({"admob": {"banner": {"latencyFrames": -1}}})", "admob.banner.latencyFrames"},
        {R"({"admob": {"banner": {"fault": "explodes"}}})", "admob.banner.fault"},
        {R"({"admob": {"banner": {"fill": 1}}})", "admob.banner.fill: unknown key"},
        {R"({"admob": {"rewarded": {"order": "random"}}})", "admob.rewarded.order"},
        {R"({"admob": {"rewarded": {"pacing": {"requests": -1}}}})", "admob.rewarded.pacing.requests"},
        {R"({"admob": {"rewarded": {"pacing": {"every": 2}}}})", "admob.rewarded.pacing.every: unknown key"},
        {R"({"admob": {"rewarded": {"expireFrames": 1.5}}})", "admob.rewarded.expireFrames"},
        {R"({"admob": {"rewarded": {"closeAfter": -1}}})", "admob.rewarded.closeAfter"},
        {R"({"zorvik": {"init": {"failRate": 2}}})", "zorvik.init.failRate"},
        {R"({"zorvik": {"init": []}})", "zorvik.init: expected an object"},
        {"[1, 2]", "(top level)"},
        {"{", "not valid JSON"},
    };
    sdk::TestAds t;
    std::string error;
    // A value to lose: several cases below write to admob.banner, one of them to latencyFrames
    // itself. If a failed Parse stored anything before giving up, the 7 checked after the loop
    // would be gone.
    ASSERT_TRUE(t.Parse(R"({"admob": {"banner": {"latencyFrames": 7}}})", error));
    for (const auto& c : cases) {
        EXPECT_FALSE(t.Parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.json << " -> " << error;
    }
    EXPECT_EQ(t.Get("admob", Kind::Banner).latencyFrames, 7);
    // A file that can't be read must be reported with its path, since there is no field to name.
    EXPECT_FALSE(t.Load("/no/such/test-ads.json", error));
    EXPECT_NE(error.find("/no/such/test-ads.json"), std::string::npos);
}

TEST_F(SdkTest, AnswersAfterTheLatencyAndRepeatWithTheSeed) {
    // Resets and reseeds by itself, so that two runs in one test start from the same state. It
    // returns one letter per answer: L for loaded, N for no fill and ? for an unexpected message.
    auto run = [](uint64_t seed) {
        Runtime::Get().Reset();
        Runtime::Get().SetThreaded(false);
        engine::Random::Global().Seed(seed);
        auto& b = Runtime::Get().Config().Set("admob", Kind::Interstitial);
        b.fillRate = 0.5;
        b.latencyFrames = 3;
        std::string outcomes;
        auto ad = sdk::admob::InterstitialAd::Create("unit");
        ad->OnAdLoaded.Add([&] { outcomes += 'L'; });
        ad->OnAdFailedToLoad.Add([&](const std::string& m) { outcomes += m == "No fill" ? 'N' : '?'; });
        for (int i = 0; i < 24; ++i) {
            ad->LoadAd({});
            Ticks(3);
            // With a latency of 3 the answer comes on tick 4. On pass i the earlier loads have
            // left i letters, three ticks add none and the next tick adds one, so 24 loads end
            // with 24 letters.
            EXPECT_EQ(outcomes.size(), static_cast<size_t>(i)) << "not before the fourth tick";
            Ticks(1);
        }
        return outcomes;
    };
    const std::string a = run(7);
    // The same seed must give the same sequence of fills and failures. The next two checks make
    // sure that the sequence holds both outcomes, because a run of only one letter would repeat
    // whatever the seed did.
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a.find('L'), std::string::npos);
    EXPECT_NE(a.find('N'), std::string::npos);
}

// A long session asks for an ad on every screen: what a library object keeps of its calls stays
// bounded and holds the newest.
TEST_F(SdkTest, LibraryObjectsKeepOnlyTheirRecentCalls) {
    auto ad = sdk::admob::InterstitialAd::Create("unit");
    // With a limit of k this makes 3k + 1 calls, numbered 0 to 3k. The kept ones must be the last
    // k, from 2k + 1 to 3k, which is what the front and back checks compute. The extra call keeps
    // the total off a multiple of the limit.
    const size_t calls = 3 * sdk::kRememberedCalls + 1;
    for (size_t i = 0; i < calls; ++i) {
        ad->LoadAd(sdk::admob::AdRequestBuilder().AddExtra("n", std::to_string(i)).Build());
        sdk::zorvik::MetaData meta("gdpr");
        meta.Set("n", std::to_string(i));
        sdk::zorvik::Advertisement::SetMetaData(meta);
    }
    ASSERT_EQ(ad->Requests().size(), sdk::kRememberedCalls);
    EXPECT_EQ(ad->Requests().front().extras.at("n"), std::to_string(calls - sdk::kRememberedCalls));
    EXPECT_EQ(ad->Requests().back().extras.at("n"), std::to_string(calls - 1));
    // The metadata list belongs to the library and not to an ad object, so it needs its own bound.
    const auto& sent = sdk::zorvik::Advertisement::MetaDataSent();
    ASSERT_EQ(sent.size(), sdk::kRememberedCalls);
    EXPECT_EQ(sent.back().Values().at("n"), std::to_string(calls - 1));
}

// Walks one ad through the fault modes, changing the fault between calls. The counters run on from
// step to step, so each expected total includes what came before.
TEST_F(SdkTest, FaultModes) {
    auto& cfg = Runtime::Get().Config();
    cfg.Set("admob", Kind::Interstitial).latencyFrames = 0;
    int loaded = 0, failed = 0;
    auto ad = sdk::admob::InterstitialAd::Create("unit");
    ad->OnAdLoaded.Add([&] { ++loaded; });
    ad->OnAdFailedToLoad.Add([&](std::string) { ++failed; });

    cfg.Set("admob", Kind::Interstitial).fault = Fault::NeverAnswers;
    ad->LoadAd({});
    Ticks(50);
    EXPECT_EQ(loaded + failed, 0);
    // The silent request must not stay queued either, otherwise a session would gather requests
    // that never end.
    EXPECT_EQ(Runtime::Get().Pending(), 0u);

    cfg.Set("admob", Kind::Interstitial).fault = Fault::DeliverTwice;
    ad->LoadAd({});
    Ticks(2);
    // One load counts twice here: loaded goes from 0 straight to 2. Game code has to survive a
    // repeated notification.
    EXPECT_EQ(loaded, 2);

    // Set only after the ad has loaded, so it is the show that fails. A refused show must not use
    // the ad up, hence the check that it is still loaded.
    cfg.Set("admob", Kind::Interstitial).fault = Fault::ShowFails;
    ad->Show();
    EXPECT_EQ(Runtime::Get().screen().Showing(), nullptr);
    EXPECT_TRUE(ad->IsLoaded());

    // With the fault off again, the single failure counted below can come only from the ad unit
    // id.
    cfg.Set("admob", Kind::Interstitial).fault = Fault::None;
    auto empty = sdk::admob::InterstitialAd::Create("");
    empty->OnAdFailedToLoad.Add([&](std::string) { ++failed; });
    empty->LoadAd({});
    Ticks(2);
    EXPECT_EQ(failed, 1) << "an empty ad unit id fails its load";
}

TEST_F(SdkTest, FullScreenCountdownSkipAndAutoClose) {
    sdk::Screen& screen = Runtime::Get().screen();
    std::vector<bool> closes;
    // Presents a one-second ad and passes on whether the screen took it. onClosed notes whether
    // the ad was watched to its end, one entry per close.
    auto present = [&](bool skip) {
        sdk::FullScreenAd ad;
        ad.seconds = 1.0f;
        ad.skipHalfway = skip;
        ad.onClosed = [&](bool watched) { closes.push_back(watched); };
        return screen.Present(ad);
    };
    ASSERT_TRUE(present(false));
    EXPECT_FALSE(present(false)) << "one full-screen ad at a time";
    // 30 frames are 0.5 s of the 1 s ad, so closing it here counts as not watched.
    Ticks(30);
    screen.Close();
    ASSERT_TRUE(present(true));
    // 40 frames are about 0.67 s, past the halfway mark. The ad must have closed itself by then,
    // since the next Present succeeds without a call to Close.
    Ticks(40);
    screen.SetAutoClose(true);
    ASSERT_TRUE(present(false));
    // 59 frames are about 0.98 s, just short of the end. The two after that reach 61/60 s, one
    // frame more than needed, so rounding in the summed frame times can't decide the result.
    Ticks(59);
    EXPECT_NE(screen.Showing(), nullptr);
    Ticks(2);
    EXPECT_EQ(screen.Showing(), nullptr);
    // In order: closed by hand at half time, skipped halfway, and watched to the end under auto
    // close.
    EXPECT_EQ(closes, (std::vector<bool>{false, false, true}));
}

TEST_F(SdkTest, ThreadedDeliveryKeepsOrderAndSyncWaitsForIt) {
    Runtime::Get().SetThreaded(true);
    const auto main = std::this_thread::get_id();
    std::vector<int> order;
    bool offThread = true;
    // The index is captured by value because the loop variable has moved on, or is gone, when the
    // delivery runs. The vector and the flag are captured by reference and have no lock: this
    // thread leaves them alone until Sync has returned.
    for (int i = 0; i < 50; ++i)
        Runtime::Get().Deliver([&, i] {
            order.push_back(i);
            // Stays true only if all 50 deliveries ran away from the main thread.
            offThread = offThread && std::this_thread::get_id() != main;
        });
    Runtime::Get().Sync();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_TRUE(offThread);
    Runtime::Get().Shutdown();
    Runtime::Get().Deliver([&] { order.push_back(99); });  // a new thread starts after shutdown
    Runtime::Get().Sync();
    EXPECT_EQ(order.back(), 99);
}

// The browser's form: a notification never arrives inside the call that asked for it, only at
// the next Sync (the next frame), in order; one that a notification asks for waits a frame more.
TEST_F(SdkTest, NextFrameDeliveryWaitsForTheNextSyncInOrder) {
    Runtime::Get().SetDelivery(Runtime::Delivery::NextFrame);
    const auto main = std::this_thread::get_id();
    std::vector<int> order;
    bool onMain = true;
    for (int i = 0; i < 3; ++i)
        Runtime::Get().Deliver([&, i] {
            order.push_back(i);
            onMain = onMain && std::this_thread::get_id() == main;
            // Asks for another delivery from inside a Sync. It must not join the batch being
            // handed out: the first Sync gives 0, 1, 2 and the second adds 10.
            if (i == 2) Runtime::Get().Deliver([&] { order.push_back(10); });
        });
    EXPECT_TRUE(order.empty());
    Runtime::Get().Sync();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onMain);
    Runtime::Get().Sync();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 10}));
    Runtime::Get().Deliver([&] { order.push_back(20); });
    Runtime::Get().Shutdown();  // undelivered notifications are dropped, as on a thread
    // Gives the dropped 20 its chance to appear. The last entry staying 10 shows that Shutdown
    // discarded it.
    Runtime::Get().Sync();
    EXPECT_EQ(order.back(), 10);
}

TEST_F(SdkTest, ZorvikPlacementsAndSingleBanner) {
    using sdk::zorvik::Advertisement;
    Runtime::Get().Config().Set("zorvik", Kind::Rewarded).latencyFrames = 0;
    struct Recorder : sdk::zorvik::Listener {
        std::vector<std::string> events;
        void OnReady(const std::string& p) override { events.push_back("ready " + p); }
        void OnError(const std::string& m) override { events.push_back("error " + m); }
        void OnStart(const std::string& p) override { events.push_back("start " + p); }
        // The result is written as its enum number, so reordering ShowResult would change the
        // expected text below.
        void OnFinish(const std::string& p, sdk::zorvik::ShowResult r) override {
            events.push_back("finish " + p + " " + std::to_string(static_cast<int>(r)));
        }
    } rec;
    Advertisement::AddListener(&rec);
    // Loading before Initialize must answer with an error instead of waiting, as no start is under
    // way. Compare the next test, where a load made during a start is held.
    Advertisement::Load("rewardedVideo");
    Ticks(2);
    EXPECT_EQ(rec.events.back(), "error Load failed: the library is not initialized");
    Advertisement::Initialize("1234567");
    // The unknown placement is asked for first, and its error must come before the other's ready
    // event. Together with the earlier error this fixes the positions checked below: 0 and 1 are
    // errors, 2 is ready, 3 start and 4 finish.
    Advertisement::Load("nonsense");
    Advertisement::Load("rewardedVideo");
    Ticks(2);
    EXPECT_EQ(rec.events[1], "error Placement 'nonsense' is not configured");
    EXPECT_EQ(rec.events[2], "ready rewardedVideo");
    EXPECT_TRUE(Advertisement::IsReady("rewardedVideo"));
    Runtime::Get().screen().SetAutoClose(true);
    Advertisement::Show("rewardedVideo");
    // 400 frames are more than 6 seconds, enough for the ad to run out and be closed by auto
    // close.
    Ticks(400);
    EXPECT_EQ(rec.events[3], "start rewardedVideo");
    EXPECT_EQ(rec.events[4], "finish rewardedVideo 2");
    EXPECT_FALSE(Advertisement::IsReady("rewardedVideo")) << "shown once";
}

// Covers two libraries: a slow start that succeeds and holds back a load, then a start that fails
// and is tried again.
TEST_F(SdkTest, ALibraryStartTakesTimeAndCanFail) {
    using sdk::zorvik::Advertisement;
    auto& cfg = Runtime::Get().Config();
    cfg.SetInit("zorvik").frames = 10;
    cfg.Set("zorvik", Kind::Interstitial).latencyFrames = 2;
    struct Recorder : sdk::zorvik::Listener {
        std::vector<std::string> events;
        void OnReady(const std::string& p) override { events.push_back("ready " + p); }
        void OnError(const std::string& m) override { events.push_back("error " + m); }
        void OnStart(const std::string&) override {}
        void OnFinish(const std::string&, sdk::zorvik::ShowResult) override {}
    } rec;
    Advertisement::AddListener(&rec);
    Advertisement::Initialize("1234567");
    EXPECT_FALSE(Advertisement::isInitialized());
    EXPECT_TRUE(Advertisement::IsInitializing());
    Advertisement::Load("video");  // waits for the start
    // The start takes these 10 ticks. The load's own latency counts from there, so nothing has
    // arrived yet: a latency of 2 needs 3 more ticks, 13 in all.
    Ticks(10);
    EXPECT_TRUE(Advertisement::isInitialized());
    EXPECT_TRUE(rec.events.empty());
    Ticks(3);
    EXPECT_EQ(rec.events, std::vector<std::string>{"ready video"});

    // Begins the second half from a clean runtime, without the settings made for the first
    // library.
    Runtime::Get().Reset();
    Runtime::Get().SetThreaded(false);
    Runtime::Get().Config().SetInit("audience").frames = 5;
    // A rate of 1 makes the start fail for certain, so the test doesn't depend on the seed.
    Runtime::Get().Config().SetInit("audience").failRate = 1.0;
    Runtime::Get().Config().Set("audience", Kind::Rewarded).latencyFrames = 0;
    std::vector<std::string> audience;
    auto video = sdk::audience::RewardedVideoAd::Create("placement");
    video->RewardedVideoAdDidLoad = [&] { audience.push_back("loaded"); };
    video->RewardedVideoAdDidFailWithError = [&](std::string m) { audience.push_back(m); };
    sdk::audience::AudienceNetworkAds::Initialize();
    // Asked for while the start is still running. The load is tied to how the start ends, so it
    // gets the error once the start has failed.
    video->LoadAd();
    Ticks(8);
    EXPECT_FALSE(sdk::audience::AudienceNetworkAds::IsInitialized());
    EXPECT_EQ(audience, std::vector<std::string>{"The library is not initialized"})
        << "a load during a failed start fails";
    // A failed start isn't final. The 5 start frames still apply, so the second load waits as the
    // first one did, but this time it succeeds.
    Runtime::Get().Config().SetInit("audience").failRate = 0;
    sdk::audience::AudienceNetworkAds::Initialize();  // started again
    video->LoadAd();
    Ticks(8);
    EXPECT_TRUE(sdk::audience::AudienceNetworkAds::IsInitialized());
    EXPECT_EQ(audience.back(), "loaded");
}

TEST_F(SdkTest, FullScreenAdsShowOncePerLoadAndExpire) {
    auto& cfg = Runtime::Get().Config();
    cfg.Set("admob", Kind::Rewarded).latencyFrames = 0;
    cfg.Set("admob", Kind::Rewarded).expireFrames = 50;
    Runtime::Get().screen().SetAutoClose(true);
    auto ad = sdk::admob::RewardedAd::Create("unit");
    std::vector<std::string> failures;
    ad->OnAdFailedToShow.Add([&](std::string m) { failures.push_back(m); });
    ad->LoadAd({});
    Ticks(2);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_NE(Runtime::Get().screen().Showing(), nullptr);
    EXPECT_FALSE(ad->IsLoaded()) << "used by the show";
    Ticks(400);
    // Showing a used ad does nothing and reports nothing: the failures list at the end holds only
    // the message about expiry.
    ad->Show();
    EXPECT_EQ(Runtime::Get().screen().Showing(), nullptr) << "one show per load";
    ad->LoadAd({});
    // With no latency the ad loads on the first tick, and 50 more frames use up its lifetime: 1 +
    // 50 = 51.
    Ticks(51);
    EXPECT_FALSE(ad->IsLoaded()) << "expired";
    ad->Show();
    Ticks(1);
    EXPECT_EQ(Runtime::Get().screen().Showing(), nullptr);
    EXPECT_EQ(failures, std::vector<std::string>{"The ad has expired"});
}

TEST_F(SdkTest, ANetworkPacesTooManyRequests) {
    auto& b = Runtime::Get().Config().Set("admob", Kind::Interstitial);
    b.latencyFrames = 0;
    b.paceRequests = 2;
    b.paceWindowFrames = 100;
    b.paceBlockFrames = 50;
    std::string outcomes;
    auto ad = sdk::admob::InterstitialAd::Create("unit");
    ad->OnAdLoaded.Add([&] { outcomes += 'L'; });
    // A paced request fails with the same message as an ordinary missing ad, so the caller can't
    // tell the two apart.
    ad->OnAdFailedToLoad.Add([&](const std::string& m) { outcomes += m.compare("No fill") == 0 ? 'N' : '?'; });
    auto load = [&] {
        ad->LoadAd({});
        Ticks(2);
    };
    load(), load(), load();  // the third within the window is one too many
    load();                  // still blocked
    // Each load takes 2 frames, so the refused third one is made at frame 4 and the last one at
    // frame 58, past the 50-frame block. The first two requests are still less than 100 frames old
    // then, yet it is answered, so they no longer count once the block is over.
    Ticks(50);
    load();
    EXPECT_EQ(outcomes, "LLNNL");
}

// Runs both orders on both libraries and notes each notification as a letter, R for the reward and
// C for the close. Game code must cope with either order.
TEST_F(SdkTest, RewardAndCloseComeInTheConfiguredOrder) {
    auto& cfg = Runtime::Get().Config();
    Runtime::Get().screen().SetAutoClose(true);
    for (const sdk::Order order : {sdk::Order::RewardFirst, sdk::Order::CloseFirst}) {
        for (const char* n : {"admob", "audience"}) {
            cfg.Set(n, Kind::Rewarded).latencyFrames = 0;
            cfg.Set(n, Kind::Rewarded).order = order;
        }
        std::string admob, audience;
        auto a = sdk::admob::RewardedAd::Create("unit");
        a->OnUserEarnedReward.Add([&](sdk::admob::Reward) { admob += 'R'; });
        a->OnAdClosed.Add([&] { admob += 'C'; });
        a->LoadAd({});
        Ticks(2);
        a->Show();
        // Lets the first ad finish and close. The screen holds one full-screen ad at a time, so
        // the second library's show would be refused while this one was up.
        Ticks(400);
        // This library refuses loads until it has been started, whereas the admob objects in these
        // tests load without such a call.
        sdk::audience::AudienceNetworkAds::Initialize();
        auto v = sdk::audience::RewardedVideoAd::Create("placement");
        v->RewardedVideoAdDidSucceed = [&] { audience += 'R'; };
        v->RewardedVideoAdDidClose = [&] { audience += 'C'; };
        v->LoadAd();
        Ticks(2);
        v->Show();
        Ticks(400);
        const std::string expected = order == sdk::Order::RewardFirst ? "RC" : "CR";
        EXPECT_EQ(admob, expected);
        EXPECT_EQ(audience, expected);
    }
}

// Back returns whether an ad took the key, which is not the same as whether the ad closed. While
// an ad is up the key must not reach the game, even when the ad ignores it.
TEST_F(SdkTest, TheBackKeyClosesAnAdOnlyOnceItsCloseButtonShows) {
    sdk::Screen& screen = Runtime::Get().screen();
    std::vector<bool> closes;
    sdk::FullScreenAd ad;
    ad.seconds = 2.0f;
    ad.closeAfter = 0.5f;
    ad.onClosed = [&](bool watched) { closes.push_back(watched); };
    EXPECT_FALSE(screen.Back()) << "no ad: the key is not the ad's";
    ASSERT_TRUE(screen.Present(ad));
    // 20 frames are about 0.33 s, before the close button at 0.5 s. The next 20 bring it to about
    // 0.67 s, past the button but well before the end at 2 s.
    Ticks(20);
    EXPECT_TRUE(screen.Back());
    EXPECT_NE(screen.Showing(), nullptr) << "no close button yet";
    Ticks(20);
    EXPECT_TRUE(screen.Back());
    EXPECT_EQ(screen.Showing(), nullptr);
    EXPECT_EQ(closes, std::vector<bool>{false}) << "closed before its end: a skip";
}
