#pragma once
#include <string>

#include "game/ads/AdNetworkAdapter.h"
#include "game/ads/NetworkType.h"

// A banner adapter: requests a banner and shows it as soon as it arrives. Each adapter maps
// the mediation's size and position to its own network's values.
class BannerBase : public AdNetworkAdapter {
public:
    // Sets the adapter up once, with the network's ids and the user's consent.
    virtual void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) = 0;
    // Requests a banner of that size at that position; it shows when it arrives.
    virtual void LoadAd(NetworkType::BannerSize bannerSize, NetworkType::BannerPosition bannerPosition) = 0;
    // Removes the banner.
    virtual void HideAd() = 0;
};
