/*
 * Fills the screen's own widgets with an AdMob native ad. Initialize builds the loader and hooks
 * its events, LoadAd remembers the widgets and sends a request, and the loaded handler later
 * copies pictures and texts into them and activates the panel. Library events pass through
 * OnMainThread, so handlers run at a later queue drain, and each widget reference is checked again
 * there.
 */
#include "game/ads/adapters/AdmobNativeAd.h"

#include "engine/render/Texture.h"
#include "game/ads/AdDiagnostics.h"
#include "game/ads/Logs.h"
#include "game/ads/OrvaneAdsData.h"
#include "game/ads/adapters/AdmobRequest.h"
#include "game/ads/adapters/OnMainThread.h"

namespace Orvane::Adpater::Admob {
namespace {
// Yields null unless both sides are positive, so an ad with an empty picture clears the texture
// left by the previous one.
std::shared_ptr<engine::Texture> ToTexture(const sdk::Picture& p, const char* name) {
    if (p.width <= 0 || p.height <= 0) return nullptr;
    return std::make_shared<engine::Texture>(p.width, p.height, std::vector<uint8_t>(p.rgba.begin(), p.rgba.end()),
                                             name);
}
// Turns a vanished widget into a null object for the Register calls instead of dereferencing it.
engine::GameObject* ObjectOf(engine::Component* c) { return c ? &c->gameObject() : nullptr; }
}  // namespace

void AdmobNativeAd::Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) {
    (void)appId;
    sdk::admob::MobileAds::Initialize([] {});
    Adconsent = consent;
    adLoader = sdk::admob::AdLoader::ForUnifiedNativeAd(id);
    // The wrappers keep a raw pointer to this adapter, so it must outlive every notification still
    // queued.
    adLoader->OnUnifiedNativeAdLoaded.Add(OnMainThread(this, &AdmobNativeAd::HandleNativeAdLoaded));
    adLoader->OnAdFailedToLoad.Add(OnMainThread(this, &AdmobNativeAd::HandleAdFailedToLoad));
    adLoader->OnNativeAdClicked.Add(OnMainThread(this, &AdmobNativeAd::HandleNativeAdClicked));
    adLoader->OnNativeAdImpression.Add(OnMainThread(this, &AdmobNativeAd::HandleNativeAdImpression));
}

void AdmobNativeAd::LoadAd(engine::GameObject* registerObject_, engine::RawImage* adIcon_, engine::RawImage* adChoices_,
                           engine::Text* adHeadline_, engine::Text* adCallToAction_) {
    registerObject = registerObject_;
    adIcon = adIcon_;
    adChoices = adChoices_;
    adHeadline = adHeadline_;
    adCallToAction = adCallToAction_;
    // Before Initialize there is no loader: the widgets are remembered but nothing is requested.
    if (adLoader) adLoader->LoadAd(ConsentRequest(Adconsent));
    Logs::ShowLog("Loading Admob Native Ad", LogType::Log);
}

void AdmobNativeAd::HandleNativeAdLoaded(std::shared_ptr<sdk::admob::UnifiedNativeAd> ad) {
    Logs::ShowLog("Admob Native Ad Loaded", LogType::Log);
    // Taken over before the null check, so a null ad drops the previous one yet leaves the widgets
    // and panel as they were.
    nativeAd = std::move(ad);
    if (!nativeAd) return;
    // Widgets that are gone (their screen was closed meanwhile) are skipped, not faulted.
    if (auto* icon = adIcon.Get()) icon->texture = ToTexture(nativeAd->GetIconTexture(), "native ad icon");
    if (auto* choices = adChoices.Get())
        choices->texture = ToTexture(nativeAd->GetAdChoicesLogoTexture(), "ad choices");
    if (auto* headline = adHeadline.Get()) headline->text = nativeAd->GetHeadlineText();
    if (auto* cta = adCallToAction.Get()) cta->text = nativeAd->GetCallToActionText();
    nativeAd->RegisterIconImageGameObject(ObjectOf(adIcon.Get()));
    nativeAd->RegisterAdChoicesLogoGameObject(ObjectOf(adChoices.Get()));
    nativeAd->RegisterHeadlineTextGameObject(ObjectOf(adHeadline.Get()));
    nativeAd->RegisterCallToActionGameObject(ObjectOf(adCallToAction.Get()));
    // The ad is counted as served only if its panel still exists to be activated.
    if (auto* panel = registerObject.Get()) {
        panel->SetActive(true);
        AdDiagnostics::ServedNow(AdKind::Native, static_cast<int>(OrvaneAdsData::NativeAdType::Admob));
    }
    Logs::ShowLog("Showing Admob Native Ad", LogType::Log);
}

void AdmobNativeAd::HandleAdFailedToLoad(std::string message) {
    AdDiagnostics::ErrorNow(AdKind::Native, "AdMob: " + message);
    Logs::ShowLog("Admob Native Ad Failed to Load", LogType::Log);
}

void AdmobNativeAd::HandleNativeAdClicked() { Logs::ShowLog("Admob Native Ad clicked", LogType::Log); }
void AdmobNativeAd::HandleNativeAdImpression() { Logs::ShowLog("Admob Native Ad Impression", LogType::Log); }

void AdmobNativeAd::HideAd() {
    // Only the panel is switched off; the ad and the widget references stay until a later load
    // replaces them.
    if (auto* panel = registerObject.Get()) panel->SetActive(false);
    Logs::ShowLog("Hiding Admob Native Ad", LogType::Log);
}

}  // namespace Orvane::Adpater::Admob
