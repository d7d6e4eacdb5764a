/*
 * Plays a fixed session of splash, menu and gameplay on an engine of its own and prints what the
 * mediation did. Requests go through the facade, and Settle runs frames after each stage so that
 * answers arrive and full-screen ads close before the next. Log lines and completed rewards are
 * gathered outside the engine's block, and the results are printed once the engine is gone.
 */
#include "game/ads/AdsReport.h"

#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Reachability.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "game/ads/AdConsentChoice.h"
#include "game/ads/AdDiagnostics.h"
#include "game/ads/AdGuard.h"
#include "game/ads/AdSequence.h"
#include "game/ads/IconAd.h"
#include "game/ads/NativeAd.h"
#include "game/ads/OrvaneAds.h"
#include "game/ads/OrvaneAdsMediation.h"
#include "sdk/common/Runtime.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs frames until the full-screen ad (if any) has closed and its notifications are in,
// or a bound is reached.
void Settle(engine::Engine& e, int minFrames) {
    // The fixed frames give requests time to be answered and an ad time to open; 90 frames are 1.5
    // seconds.
    for (int i = 0; i < minFrames; ++i) e.Step(kFrame);
    // A headless engine makes ads close when their countdown ends. The bound of 3600 frames, 60
    // seconds at this step, keeps an ad that stays up from hanging the report.
    for (int i = 0; i < 60 * 60 && sdk::Runtime::Get().screen().Showing(); ++i) e.Step(kFrame);
    // Notifications are queued and drained at the start of a later frame, so a close needs a few
    // more frames to reach the adapters.
    for (int i = 0; i < 3; ++i) e.Step(kFrame);
}

}  // namespace

int RunAdsReport(std::ostream& out) {
    // Checked before anything is touched, since the session resets state the whole process shares.
    if (engine::Engine::Instance()) {
        out << "ads report: cannot run inside a running game\n";
        return 1;
    }
    OrvaneAdsMediation::ResetProcessState();
    // Keeps the consent chosen below out of the player's stored settings.
    engine::Prefs::UseMemory();
    engine::LogCapture capture;
    // Echo is off so that log lines don't mix with the report; the old value is put back on both
    // ways out from here.
    const bool oldEcho = engine::Log::Echo();
    engine::Log::SetEcho(false);
    int completions = 0;
    {
        engine::Engine e;
        if (!AdSequence::Instance()) {
            engine::Log::SetEcho(oldEcho);
            out << "ads report: the settings \"Ad Sequence\" cannot be read:\n";
            for (const auto& l : capture.Lines()) out << "  " << l.text << "\n";
            return 1;
        }
        out << "Ads report: a scripted session with the shipped settings and test ads\n";
        if (!AdGuard::InternetReachable()) out << "offline: the screens make no ad requests\n";

        // The splash: the facade, the consent choice and the starter.
        engine::GameObject* facadeObject = engine::GameObject::Create("OrvaneAdsMediation");
        facadeObject->AddComponent<OrvaneAdsMediation>();
        engine::GameObject* starter = engine::GameObject::Create("OrvaneAds", facadeObject);
        // Inactive before the starter component is added, so that it can't start until the consent
        // choice has been applied; ApplyAndStart then activates it.
        starter->SetActive(false);
        starter->AddComponent<OrvaneAds>();
        AdConsentChoice::Choose(true);
        AdConsentChoice::ApplyAndStart(starter);
        Settle(e, 90);
        OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get();
        // The counter is declared outside the engine's block, so this reference stays valid for as
        // long as the engine runs.
        if (facade) facade->OnRewardedAdCompleted.Add([&completions] { ++completions; });

        // The menu (ad scene id 0): banner, icon ad, then Play asks for an interstitial.
        if (AdGuard::CanRequest()) facade->ShowBanner(0);
        engine::GameObject* icon = engine::GameObject::Create("IconAd");
        // The rectangle and image go on before IconAd, because the icon is dressed when that
        // component is enabled and a missing part is skipped.
        icon->AddComponent<engine::RectTransform>();
        icon->AddComponent<engine::Image>();
        icon->AddComponent<IconAd>()->SequenceIndex = 0;
        Settle(e, 40);
        if (AdGuard::CanRequest()) facade->ShowInterstitialAd(0);
        Settle(e, 10);

        // Gameplay (ad scene id 1): a scene load preloads, the controller swaps the banner,
        // the pause dialog shows its native ad and asks for an interstitial, and a locked
        // level is offered for a rewarded video.
        if (facade && facade->IsInitialized()) facade->LoadAds();
        Settle(e, 60);
        if (AdGuard::CanRequest()) {
            facade->HideBanner();
            facade->ShowBanner(1);
        }
        engine::GameObject* panel = engine::GameObject::Create("NativeAdPanel");
        auto* nativeAd = engine::GameObject::Create("NativeAd")->AddComponent<NativeAd>();
        nativeAd->SequenceID = 1;
        nativeAd->RegisterObject = panel;
        nativeAd->adIcon = engine::GameObject::Create("adIcon", panel)->AddComponent<engine::RawImage>();
        nativeAd->adChoices = engine::GameObject::Create("adChoices", panel)->AddComponent<engine::RawImage>();
        nativeAd->adHeadline = engine::GameObject::Create("adHeadline", panel)->AddComponent<engine::Text>();
        nativeAd->adCallToAction = engine::GameObject::Create("adCallToAction", panel)->AddComponent<engine::Text>();
        // Turning the object off and on gives the component an enable step with all the fields
        // above filled in.
        nativeAd->gameObject().SetActive(false);
        nativeAd->gameObject().SetActive(true);
        Settle(e, 40);
        if (AdGuard::CanRequest()) facade->ShowInterstitialAd(1);
        Settle(e, 10);
        if (AdGuard::CanRequest()) facade->ShowRewardedAd(1);
        Settle(e, 10);
        if (facade) facade->HideBanner();
        Settle(e, 3);
    }
    engine::Log::SetEcho(oldEcho);

    const auto lines = AdDiagnostics::Describe();
    if (lines.empty()) out << "no ad was requested\n";
    for (const auto& l : lines) out << l << "\n";
    out << "rewarded videos completed: " << completions << "\n";
    int errors = 0;
    for (const auto& l : capture.Lines())
        if (l.level == engine::LogLevel::Error) {
            // The old count is tested, so the heading is printed once, before the first error.
            if (errors++ == 0) out << "errors logged:\n";
            out << "  " << l.text << "\n";
        }
    if (errors == 0) out << "errors logged: none\n";
    // Leaves no mediation state from this session to whatever runs next in the process.
    OrvaneAdsMediation::ResetProcessState();
    return 0;
}
