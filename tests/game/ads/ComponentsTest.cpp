#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AdsTest.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdConsentChoice.h"
#include "game/ads/AdGuard.h"
#include "game/ads/AdsRuntime.h"
#include "game/ads/IconAd.h"
#include "game/ads/NativeAd.h"
#include "game/ads/OrvaneAds.h"
#include "support/TempDir.h"

using adstest::AdsTest;
using IT = OrvaneAdsData::InterstitialAdType;

namespace {

// Logged compares whole lines, so this must match the facade's message character for character.
constexpr const char* kNotInitialisedError = "Orvane is not Initialize. Call Initialize Method first";

class ComponentsTest : public AdsTest {
public:
    void SetUp() override {
        AdsTest::SetUp();
        // One frame of latency keeps the waits short: the Run(3) and Run(4) calls below rely on
        // ads arriving within those few frames.
        for (const sdk::Kind k : {sdk::Kind::Interstitial, sdk::Kind::Rewarded, sdk::Kind::Banner, sdk::Kind::Native})
            Network("admob", k).latencyFrames = 1;
        // The two screens complement each other: screen 0 has an icon ad and an interstitial but
        // no native ad, screen 1 has a native ad but no icon ad. Each thus serves as the
        // switched-off case for the other's component.
        AdSequence& s = Use(Settings(2));
        s._icon = "builtin:house-icon";
        s._url = "https://tillwick.example/more";
        s.sequence[0].iconAd = {true, {64, 64}};
        s.sequence[0].interstitial = {{IT::Admob}, IT::Admob};
        s.sequence[1].nativeAd._enable = true;
    }
    // An inactive object carrying a NativeAd with its panel and widgets.
    NativeAd* MakeNativeAd(int sequenceId) {
        engine::GameObject* host = Make("NativeAd");
        // Switched off before the component is added, so that activation by the test finds
        // SequenceID, the panel and the widgets already set.
        host->SetActive(false);
        engine::GameObject* panel = Make("panel", host);
        auto* n = host->AddComponent<NativeAd>();
        n->SequenceID = sequenceId;
        n->RegisterObject = panel;
        n->adIcon = Make("adIcon", panel)->AddComponent<engine::RawImage>();
        n->adChoices = Make("adChoices", panel)->AddComponent<engine::RawImage>();
        n->adHeadline = Make("adHeadline", panel)->AddComponent<engine::Text>();
        n->adCallToAction = Make("adCallToAction", panel)->AddComponent<engine::Text>();
        return n;
    }
};

}  // namespace

TEST_F(ComponentsTest, IconAdShowsOnEveryVisitOfItsPanel) {
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    engine::GameObject* panel = Make("main menu");
    panel->SetActive(false);
    engine::GameObject* icon = Make("icon", panel);
    icon->AddComponent<engine::RectTransform>();
    auto* image = icon->AddComponent<engine::Image>();
    icon->AddComponent<IconAd>()->SequenceIndex = 0;
    // The panel is toggled, not the icon, so the component has to react to its parent's visibility
    // on the second and third visit as well as on the first.
    for (int visit = 0; visit < 3; ++visit) {
        panel->SetActive(true);
        EXPECT_TRUE(icon->activeInHierarchy()) << "visit " << visit;
        panel->SetActive(false);
    }
    EXPECT_NE(image->sprite.texture, nullptr);
    panel->SetActive(true);
    // The icon has been activated four times by now. If every showing added another click handler,
    // this single press would open four links instead of one.
    icon->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(engine::Application::OpenedUrls().size(), 1u) << "one click opens the link once, however often it showed";
    icon->SetActive(false);
    EXPECT_FALSE(icon->activeSelf()) << "the icon's own object switched off stays off";

    engine::GameObject* other = Make("other icon");
    other->SetActive(false);
    // Screen 1 leaves its icon ad at the default, which is off.
    other->AddComponent<IconAd>()->SequenceIndex = 1;
    other->SetActive(true);
    EXPECT_FALSE(other->activeSelf()) << "a screen whose icon ad is off hides the icon";
}

TEST_F(ComponentsTest, NativeAdFillsItsWidgetsAndHidesWithItsObject) {
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    NativeAd* n = MakeNativeAd(1);
    n->gameObject().SetActive(true);
    engine::GameObject* panel = n->RegisterObject.Get();
    // Activation requests the ad, but no frame has run since, so nothing can have arrived yet.
    EXPECT_FALSE(panel->activeSelf()) << "hidden until the ad has arrived";
    Run(4);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NE(n->adIcon->texture, nullptr);
    EXPECT_NE(n->adChoices->texture, nullptr);
    EXPECT_NE(n->adHeadline->text.find("Test Ad"), std::string::npos);
    EXPECT_FALSE(n->adCallToAction->text.empty());
    n->gameObject().SetActive(false);
    // The panel is a child of the deactivated host and would be invisible anyway. Checking
    // activeSelf proves that the component switched the panel itself off, so it will not flash up
    // with an old ad when the host returns.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Logged("Hiding Admob Native Ad"));

    NativeAd* off = MakeNativeAd(0);  // screen 0 has no native ad
    // The panel is switched on explicitly, so finding it off at the end can be put down to the
    // component.
    off->RegisterObject->SetActive(true);
    off->gameObject().SetActive(true);
    Run(4);
    EXPECT_FALSE(off->RegisterObject->activeSelf());
}

// No facade is made here, so the components find no Instance. The icon stays as it was, the native
// panel ends up hidden for lack of an ad, and the absence is not logged as an error.
TEST_F(ComponentsTest, WithoutAFacadeComponentsDoNothing) {
    engine::GameObject* icon = Make("icon");
    icon->AddComponent<IconAd>();
    NativeAd* n = MakeNativeAd(1);
    n->gameObject().SetActive(true);
    Make("starter")->AddComponent<OrvaneAds>();
    Run(3);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FALSE(n->RegisterObject->activeSelf());
    EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(ComponentsTest, StarterWithoutInternetLeavesTheMediationUninitialised) {
    AdGuard::SetReachabilityProbe([] { return false; });
    OrvaneAdsMediation* f = MakeFacade();
    Make("starter")->AddComponent<OrvaneAds>();
    // Gives the starter frames to act in; the same two frames are enough for the second starter
    // below, which makes this negative check meaningful.
    Run(2);
    EXPECT_FALSE(f->IsInitialized());
    // The show is a second proof that nothing was initialised: it must end in the error rather
    // than in a request.
    f->ShowInterstitialAd(0);
    EXPECT_TRUE(Logged(kNotInitialisedError));

    AdGuard::SetReachabilityProbe([] { return true; });
    Make("second starter")->AddComponent<OrvaneAds>();
    Run(2);
    EXPECT_TRUE(f->IsInitialized());
    // Initialisation is done by now, but the preloaded interstitial needs further frames to arrive
    // and be logged.
    Run(3);
    EXPECT_TRUE(Logged("Admob Interstitial Ad Loaded")) << "the starter also preloads";
}

TEST_F(ComponentsTest, ConsentChoiceIsStoredAppliedAndThenStartsTheMediation) {
    OrvaneAdsMediation* f = MakeFacade();
    engine::GameObject* starter = Make("OrvaneAds", &f->gameObject());
    // The starter waits switched off under the facade; ApplyAndStart sets it going once a choice
    // is stored, and returns false without one.
    starter->SetActive(false);
    starter->AddComponent<OrvaneAds>();
    EXPECT_FALSE(AdConsentChoice::HasChoice());
    EXPECT_FALSE(AdConsentChoice::ApplyAndStart(starter));
    Run(2);
    EXPECT_FALSE(f->IsInitialized()) << "nothing starts before the player has chosen";

    AdConsentChoice::Choose(false);
    EXPECT_EQ(engine::Prefs::GetInt(AdConsentChoice::kKey), AdConsentChoice::kNonPersonalised);
    EXPECT_TRUE(AdConsentChoice::ApplyAndStart(starter));
    // The choice has to be in the settings before the mediation initialises, because adapters are
    // handed the consent at that moment and not again later.
    EXPECT_EQ(AdSequence::Instance()->consent, NetworkType::Consent::Revoked);
    Run(2);
    EXPECT_TRUE(f->IsInitialized());
    EXPECT_TRUE(Logged("Consent Revoked"));
}

TEST_F(ComponentsTest, FacadeBuiltInTheSplashOutlivesItAndStartsAfterConsent) {
    // In Auto mode the facade would initialise while the splash is being built, and the check that
    // it is still uninitialised would fail.
    AdSequence::Instance()->Init = NetworkType::InitializiationType::OnDemad;
    AdConsentChoice::Choose(true);
    engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder([](engine::Scene& scene) {
                                         engine::GameObject* o = scene.CreateObject("OrvaneAdsMediation");
                                         o->AddComponent<OrvaneAdsMediation>();
                                         engine::GameObject* starter = scene.CreateObject("OrvaneAds", o);
                                         starter->SetActive(false);
                                         starter->AddComponent<OrvaneAds>();
                                     }));
    engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder([](engine::Scene&) {}));
    engine::SceneManager::LoadScene("Splash");
    Run(1);
    // The facade was created inside the scene builder, so Instance is the way to reach it. The
    // pointer is kept to compare identity after the next load.
    OrvaneAdsMediation* f = OrvaneAdsMediation::Instance.Get();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->IsInitialized());
    // The splash applies the stored choice at once on a later start.
    ASSERT_TRUE(AdConsentChoice::ApplyAndStart(engine_->KeptScene().Find("OrvaneAdsMediation/OrvaneAds", true)));
    Run(2);
    engine::SceneManager::LoadScene("Menu");
    Run(6);
    // Menu builds no facade, so the same pointer here means that the object outlived its scene.
    EXPECT_EQ(OrvaneAdsMediation::Instance.Get(), f) << "kept across the load";
    EXPECT_TRUE(f->IsInitialized());
    EXPECT_EQ(AdSequence::Instance()->consent, NetworkType::Consent::Granted);
    EXPECT_TRUE(Logged("Admob Interstitial Ad Loaded")) << "the scene load and the starter preloaded";
}

TEST_F(ComponentsTest, DiagnosticsToggleWithF3) {
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    f->ShowInterstitialAd(0);
    engine::GameObject* panel = engine_->KeptScene().Find("OrvaneAdsMediation/TestAds/AdsDiagnostics", true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    // The simulated key reaches the panel through the input subsystem, which has to be part of the
    // frame loop before the key is pressed.
    engine_->AddSubsystem(&engine::Input::Get());
    engine::Input::SimulateKey(SDLK_F3, true);
    Run(1);
    engine::Input::SimulateKey(SDLK_F3, false);
    Run(1);
    // The key has already been released for a frame, so the panel toggles on the press and does
    // not depend on the key being held.
    ASSERT_TRUE(panel->activeSelf());
    const std::string text = panel->GetComponentInChildren<engine::Text>()->text;
    EXPECT_NE(text.find("screen 0 MainMenu  interstitial  asked: AdMob"), std::string::npos) << text;
}

TEST_F(ComponentsTest, BrokenTestAdsFileIsNamedAndTheDefaultsServe) {
    const engine::test::TempDir scratch;  // its own folder: ctest runs tests side by side
    const std::string file = (scratch / "broken-test-ads.json").string();
    { std::ofstream(file) << R"({"admob": {"banner": {"fillRate": "all"}}})"; }
    // Test-ad data belongs to the process; the reset lets the next facade read the file named
    // below. Both steps must come before MakeFacade, which does the reading even though Initialize
    // is never called.
    OrvaneAdsMediation::ResetProcessState();
    AdsRuntime::SetTestAdsFile(file);
    MakeFacade();
    // The path is static and would otherwise carry over into later facades.
    AdsRuntime::SetTestAdsFile("");
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, file + ": admob.banner.fillRate"))
        << "names the file and the field";
    // The rejected field keeps its default fill rate of 1.0 instead of ending up zero or half
    // parsed.
    EXPECT_DOUBLE_EQ(Sdk().Config().Get("admob", sdk::Kind::Banner).fillRate, 1.0);
}
