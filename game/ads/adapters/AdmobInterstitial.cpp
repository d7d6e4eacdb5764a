/*
 * Cycles AdMob interstitials through load, show, close and replacement. The load handler sets
 * _isAdLoaded, and opening the ad clears it, so one load serves one showing. Closing destroys the
 * ad object, and the LoadAd that follows creates and subscribes a new one. Initialize must come
 * first, since LoadAd does nothing without an ad object.
 */
#include "game/ads/adapters/AdmobInterstitial.h"

#include "game/ads/AdDiagnostics.h"
#include "game/ads/Logs.h"
#include "game/ads/adapters/AdmobRequest.h"
#include "game/ads/adapters/OnMainThread.h"

namespace Orvane::Adpater::Admob {

void AdmobInterstitial::Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) {
    (void)appId;
    sdk::admob::MobileAds::Initialize([] {});
    // Stored before Create, which reads it here and again for every replacement.
    id_ = id;
    Create();
    // Consent is read only when a request is built, so it may be set after Create.
    Adconsent = consent;
}

void AdmobInterstitial::Create() {
    interstitial = sdk::admob::InterstitialAd::Create(id_);
    interstitial->OnAdLoaded.Add(OnMainThread(this, &AdmobInterstitial::HandleAdLoaded));
    interstitial->OnAdFailedToLoad.Add(OnMainThread(this, &AdmobInterstitial::HandleAdFailedToLoad));
    interstitial->OnAdOpening.Add(OnMainThread(this, &AdmobInterstitial::HandleAdOpening));
    interstitial->OnAdClosed.Add(OnMainThread(this, &AdmobInterstitial::HandleAdClosed));
    interstitial->OnAdLeavingApplication.Add(OnMainThread(this, &AdmobInterstitial::HandleAdLeavingApplication));
}

void AdmobInterstitial::LoadAd() {
    if (!interstitial) return;
    if (interstitial->IsDestroyed()) Create();
    interstitial->LoadAd(ConsentRequest(Adconsent));
}

// More than a query: when the ad is gone it clears the flag and starts a new load, so the answer
// stays false until HandleAdLoaded runs.
bool AdmobInterstitial::isAdLoaded() {
    // The flag alone outlives the ad: the library may have let it expire.
    if (_isAdLoaded && !(interstitial && interstitial->IsLoaded())) {
        _isAdLoaded = false;
        LoadAd();
    }
    return _isAdLoaded;
}

void AdmobInterstitial::ShowAd() {
    // Asking through isAdLoaded turns a show of an expired ad into a reload.
    if (isAdLoaded()) interstitial->Show();
}

void AdmobInterstitial::HandleAdLoaded() {
    _isAdLoaded = true;
    Logs::ShowLog("Admob Interstitial Ad Loaded", LogType::Log);
}

void AdmobInterstitial::HandleAdFailedToLoad(std::string message) {
    AdDiagnostics::ErrorNow(AdKind::Interstitial, "AdMob: " + message);
    Logs::ShowLog("Admob Interstitial Ad fail to load", LogType::Log);
}

void AdmobInterstitial::HandleAdOpening() {
    _isAdLoaded = false;
    Logs::ShowLog("Admob Interstitial Ad Shown", LogType::Log);
}

void AdmobInterstitial::HandleAdClosed() {
    // Destroying comes first, because LoadAd makes a new object only when it finds this one
    // destroyed.
    if (interstitial) interstitial->Destroy();
    Logs::ShowLog("Admob Interstitial Ad Closed", LogType::Log);
    LoadAd();  // on a fresh ad object: the next interstitial is ready without waiting for a scene load
}

void AdmobInterstitial::HandleAdLeavingApplication() { Logs::ShowLog("User leaving application", LogType::Log); }

}  // namespace Orvane::Adpater::Admob
