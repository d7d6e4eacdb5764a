/*
 * Keeps one Audience Network interstitial object and reloads it for each show. Initialize creates
 * it and attaches the handlers, LoadAd requests an ad, and ShowAd shows it if isAdLoaded agrees.
 * The flag _isAdLoaded is raised by the load handler, lowered by the impression and the close, and
 * checked against the library's own state before use. Closing an ad requests the next one.
 */
#include "game/ads/adapters/AudienceNetworkInterstitial.h"

#include "game/ads/AdDiagnostics.h"
#include "game/ads/Logs.h"
#include "game/ads/adapters/AudienceOwner.h"
#include "game/ads/adapters/OnMainThread.h"

namespace Orvane::Adpater::AudienceNetwork {

void AudienceNetworkInterstitial::Initialize(const std::string& id, const std::string& appId,
                                             NetworkType::Consent consent) {
    (void)appId;
    (void)consent;  // this network takes no consent value
    if (!sdk::audience::AudienceNetworkAds::IsInitialized()) sdk::audience::AudienceNetworkAds::Initialize();
    interstitialAd = sdk::audience::InterstitialAd::Create(id);
    // The ad is tied to the facade's object, so the facade should exist before this runs;
    // otherwise null is passed.
    interstitialAd->Register(FacadeObject());
    interstitialAd->InterstitialAdDidLoad = OnMainThread(this, &AudienceNetworkInterstitial::HandleDidLoad);
    interstitialAd->InterstitialAdDidFailWithError = OnMainThread(this,
                                                                  &AudienceNetworkInterstitial::HandleDidFailWithError);
    interstitialAd->InterstitialAdWillLogImpression = OnMainThread(
        this, &AudienceNetworkInterstitial::HandleWillLogImpression);
    interstitialAd->InterstitialAdDidClick = OnMainThread(this, &AudienceNetworkInterstitial::HandleDidClick);
    interstitialAd->InterstitialAdDidClose = OnMainThread(this, &AudienceNetworkInterstitial::HandleDidClose);
}

void AudienceNetworkInterstitial::LoadAd() {
    // A start that failed is tried again.
    if (!sdk::audience::AudienceNetworkAds::IsInitialized() && !sdk::audience::AudienceNetworkAds::IsInitializing())
        sdk::audience::AudienceNetworkAds::Initialize();
    // Does nothing further before Initialize, when there is no ad object yet.
    if (interstitialAd) interstitialAd->LoadAd();
}

// Asking has a side effect: a flag the library no longer backs is lowered and a new ad requested,
// and the answer is false until that ad arrives.
bool AudienceNetworkInterstitial::isAdLoaded() {
    // The flag alone outlives the ad: it is used by a show and may expire.
    if (_isAdLoaded && !(interstitialAd && interstitialAd->IsValid())) {
        _isAdLoaded = false;
        LoadAd();
    }
    return _isAdLoaded;
}

void AudienceNetworkInterstitial::ShowAd() {
    // A true answer also proves interstitialAd is not null, so no separate check is needed.
    if (isAdLoaded()) interstitialAd->Show();
}

void AudienceNetworkInterstitial::HandleDidLoad() {
    Logs::ShowLog("Interstitial ad loaded.", LogType::Log);
    _isAdLoaded = true;
}

void AudienceNetworkInterstitial::HandleDidFailWithError(std::string message) {
    // Reports only: the flag is left alone and no retry starts here, so another attempt needs a
    // new LoadAd call.
    AdDiagnostics::ErrorNow(AdKind::Interstitial, "Audience Network: " + message);
    Logs::ShowLog("Interstitial ad failed to load with error:" + message, LogType::Log);
}

void AudienceNetworkInterstitial::HandleWillLogImpression() {
    // With the flag already down, isAdLoaded requests nothing while the ad is on screen; the
    // reload waits for the close.
    _isAdLoaded = false;  // the ad is used by this show
    Logs::ShowLog("Interstitial ad logged impression.", LogType::Log);
}
void AudienceNetworkInterstitial::HandleDidClick() { Logs::ShowLog("Interstitial ad clicked.", LogType::Log); }

void AudienceNetworkInterstitial::HandleDidClose() {
    Logs::ShowLog("Interstitial ad did close.", LogType::Log);
    _isAdLoaded = false;
    LoadAd();
}

}  // namespace Orvane::Adpater::AudienceNetwork
