/*
 * Runs interstitials on a library that keeps the ad state itself, so no loaded flag is held here.
 * Initialize has to come first, because it registers the listener and fetches the placement id
 * used by loading, showing and the finish check. An end reported by the library goes through
 * OnMainThread to HandleFinish, which requests the next ad.
 */
#include "game/ads/adapters/ZorvikInterstitial.h"

#include "game/ads/Logs.h"
#include "game/ads/NetworkInitialization.h"
#include "game/ads/adapters/OnMainThread.h"
#include "game/ads/adapters/ZorvikConsent.h"

namespace Orvane::Adpater::ZorvikAds {

void ZorvikInterstitial::Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) {
    (void)id;
    sdk::zorvik::Advertisement::AddListener(this);
    InitializeLibrary(appId, consent);
    appId_ = appId;
    consent_ = consent;
    placementID = SettingsPlacement(NetworkInitialization::interstitialID);
}

void ZorvikInterstitial::LoadAd() {
    InitializeLibrary(appId_, consent_);  // a start that failed is tried again
    sdk::zorvik::Advertisement::Load(placementID);
}

bool ZorvikInterstitial::isAdLoaded() {
    if (sdk::zorvik::Advertisement::IsReady(placementID))
        Logs::ShowLog("Zorvik Ads Interstitial Loaded", LogType::Log);
    else
        Logs::ShowLog("Zorvik Ads Interstitial not Loaded", LogType::Log);
    return sdk::zorvik::Advertisement::IsReady(placementID);
}

void ZorvikInterstitial::OnFinish(const std::string& placementId, sdk::zorvik::ShowResult result) {
    (void)result;
    OnMainThread(this, &ZorvikInterstitial::HandleFinish)(placementId);
}

void ZorvikInterstitial::HandleFinish(std::string placementId) {
    // Ends of other placements can arrive here too, and those must not trigger a load.
    if (placementId == placementID) LoadAd();
}

void ZorvikInterstitial::ShowAd() {
    if (isAdLoaded()) sdk::zorvik::Advertisement::Show(placementID);
}

}  // namespace Orvane::Adpater::ZorvikAds
