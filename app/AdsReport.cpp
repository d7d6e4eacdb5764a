#include "app/AdsReport.h"

#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdConsentChoice.h"
#include "game/ads/AdDiagnostics.h"
#include "game/ads/AdGuard.h"
#include "game/ads/AdSequence.h"
#include "game/ads/AdsRuntime.h"
#include "game/ads/IconAd.h"
#include "game/ads/NativeAd.h"
#include "game/ads/OrvaneAds.h"
#include "game/ads/OrvaneAdsMediation.h"
#include "game/ads/RewardedOffer.h"
#include "game/level/LevelAds.h"
#include "game/menus/MenuAds.h"
#include "sdk/common/Runtime.h"

namespace tillwick {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Game time goes on as a player's would: frames of 1/60 s.
void Play(engine::Engine& e, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) e.Step(kFrame);
}

// Frames until a full-screen ad that went up has closed (headless, it closes when its countdown
// ends) and its notifications are in.
void UntilClosed(engine::Engine& e) {
    for (int i = 0; i < 3; ++i) e.Step(kFrame);
    for (int i = 0; i < 60 * 60 && sdk::Runtime::Get().screen().Showing(); ++i) e.Step(kFrame);
    for (int i = 0; i < 3; ++i) e.Step(kFrame);
}

// The pause dialog's native ad: enabling its object asks for the ad (LevelAds' screen).
NativeAd* PauseNativeAd() {
    engine::GameObject* panel = engine::GameObject::Create("NativeAdPanel");
    auto* nativeAd = engine::GameObject::Create("dia_pause")->AddComponent<NativeAd>();
    nativeAd->SequenceID = LevelAds::kSceneId;
    nativeAd->RegisterObject = panel;
    nativeAd->adIcon = engine::GameObject::Create("adIcon", panel)->AddComponent<engine::RawImage>();
    nativeAd->adChoices = engine::GameObject::Create("adChoices", panel)->AddComponent<engine::RawImage>();
    nativeAd->adHeadline = engine::GameObject::Create("adHeadline", panel)->AddComponent<engine::Text>();
    nativeAd->adCallToAction = engine::GameObject::Create("adCallToAction", panel)->AddComponent<engine::Text>();
    nativeAd->gameObject().SetActive(false);
    return nativeAd;
}

// The session: the splash starts the mediation; the main menu shows its banner and icon and
// Play asks for an interstitial; the mission selection swaps the banner, offers a locked level
// for a rewarded video as its Unlock button does, and Play asks again; the level shows its
// banner, is played for over a minute, paused twice in a row (each pause asks for an
// interstitial and shows the native ad), won, and left for the main menu.
std::string RunSession(engine::Engine& e, int& completions) {
    engine::GameObject* facadeObject = engine::GameObject::Create("OrvaneAdsMediation");
    facadeObject->AddComponent<OrvaneAdsMediation>();
    engine::GameObject* starter = engine::GameObject::Create("OrvaneAds", facadeObject);
    starter->SetActive(false);
    starter->AddComponent<OrvaneAds>();
    AdConsentChoice::Choose(true);
    AdConsentChoice::ApplyAndStart(starter);
    Play(e, 3);
    if (OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get())
        facade->OnRewardedAdCompleted.Add([&completions] { ++completions; });

    MenuAds::ShowBanner();
    engine::GameObject* icon = engine::GameObject::Create("IconAd");
    icon->AddComponent<engine::RectTransform>();
    icon->AddComponent<engine::Image>();
    icon->AddComponent<IconAd>()->SequenceIndex = MenuAds::kSceneId;
    Play(e, 4);
    MenuAds::ShowInterstitial();
    UntilClosed(e);

    MenuAds::RefreshBanner();
    Play(e, 4);
    std::string unlock;
    const int before = completions;
    if (!RewardedOffer::Available(MenuAds::kSceneId)) {
        unlock = "no video: the button shows the notice";
    } else {
        MenuAds::ShowRewarded();
        UntilClosed(e);
        unlock = completions > before ? "video watched to the end: the level is unlocked"
                                      : "video not completed: nothing unlocked";
    }
    MenuAds::ShowInterstitial();
    UntilClosed(e);
    Play(e, 2);

    if (OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get())
        if (facade->IsInitialized()) facade->LoadAds();  // as the scene load does
    LevelAds::ShowBanner();
    NativeAd* pauseAd = PauseNativeAd();
    Play(e, 70);
    for (int pause = 0; pause < 2; ++pause) {
        LevelAds::ShowInterstitial();
        pauseAd->gameObject().SetActive(true);
        UntilClosed(e);
        Play(e, 1);
        pauseAd->gameObject().SetActive(false);
        Play(e, 2);
    }
    Play(e, 20);
    LevelAds::ShowInterstitial();  // the success dialog's Next
    UntilClosed(e);
    Play(e, 5);
    LevelAds::HideBanner();  // the main-menu button
    LevelAds::ShowInterstitial();
    UntilClosed(e);
    return unlock;
}

}  // namespace

int RunAdsReport(std::ostream& out) {
    if (engine::Engine::Instance()) {
        out << "ads report: cannot run inside a running game\n";
        return 1;
    }
    OrvaneAdsMediation::ResetProcessState();
    std::string error;
    if (!AdsRuntime::LoadTestAds(error)) {
        out << "ads report: test ads: " << error << "\n";
        OrvaneAdsMediation::ResetProcessState();
        return 1;
    }
    engine::Prefs::UseMemory();
    engine::LogCapture capture;
    const bool oldEcho = engine::Log::Echo();
    engine::Log::SetEcho(false);
    int completions = 0;
    std::string unlock;
    {
        engine::Engine e;
        if (!AdSequence::Instance()) {
            engine::Log::SetEcho(oldEcho);
            out << "ads report: the settings \"Ad Sequence\" cannot be read:\n";
            for (const auto& l : capture.Lines()) out << "  " << l.text << "\n";
            OrvaneAdsMediation::ResetProcessState();
            return 1;
        }
        out << "Ads report: the game's ad requests in a scripted session, with the shipped settings and "
            << AdsRuntime::TestAdsSource() << "\n";
        if (!AdGuard::InternetReachable()) out << "offline: the screens make no ad requests\n";
        unlock = RunSession(e, completions);
    }
    engine::Log::SetEcho(oldEcho);

    const auto lines = AdDiagnostics::Describe();
    if (lines.empty()) out << "no ad was requested\n";
    for (const auto& l : lines) out << l << "\n";
    out << "unlock (screen " << MenuAds::kSceneId << "): " << unlock << "\n";
    out << "rewarded videos completed: " << completions << "\n";
    int errors = 0;
    for (const auto& l : capture.Lines())
        if (l.level == engine::LogLevel::Error) {
            if (errors++ == 0) out << "errors logged:\n";
            out << "  " << l.text << "\n";
        }
    if (errors == 0) out << "errors logged: none\n";
    OrvaneAdsMediation::ResetProcessState();
    return 0;
}

}  // namespace tillwick
