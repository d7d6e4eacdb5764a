/*
 * Looks up the Zorvik placement ID for an ad kind in the AdSequence settings.
 */
#include "game/ads/adapters/ZorvikConsent.h"

#include "game/ads/AdSequence.h"
#include "game/ads/NetworkInitialization.h"

namespace Orvane::Adpater::ZorvikAds {

std::string SettingsPlacement(int kind) {
    const AdSequence* s = AdSequence::Instance();
    // Without settings the result is an empty string, the same as for an unlisted kind.
    if (!s) return {};
    const auto& ids = s->adIds.zorvikAdsIds;
    switch (kind) {
        case NetworkInitialization::interstitialID: return ids.InterstitialPlacementID;
        case NetworkInitialization::rewardedVideoID: return ids.RewardedPlacementID;
        case NetworkInitialization::bannerID: return ids.BannerPlacementID;
        default: return {};
    }
}

}  // namespace Orvane::Adpater::ZorvikAds
