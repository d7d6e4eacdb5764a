#pragma once
#include "game/ads/NetworkType.h"
#include "sdk/zorvik/Advertisement.h"

namespace Orvane::Adpater::ZorvikAds {

// Initialises the second network's library once, with the game id, and hands it the consent:
// "gdpr" "consent" = "true" when granted, "false" when revoked, nothing by default. A start
// under way is left to finish; one that failed is tried again.
inline void InitializeLibrary(const std::string& appId, NetworkType::Consent consent) {
    if (sdk::zorvik::Advertisement::isInitialized() || sdk::zorvik::Advertisement::IsInitializing()) return;
    sdk::zorvik::Advertisement::Initialize(appId);
    if (consent == NetworkType::Consent::Default) return;
    sdk::zorvik::MetaData gdpr("gdpr");
    gdpr.Set("consent", consent == NetworkType::Consent::Granted ? "true" : "false");
    sdk::zorvik::Advertisement::SetMetaData(gdpr);
}

// The placement ids the settings hold for the second network (empty without settings).
std::string SettingsPlacement(int kind);

}  // namespace Orvane::Adpater::ZorvikAds
