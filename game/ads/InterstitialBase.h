#pragma once
#include <string>

#include "game/ads/AdNetworkAdapter.h"
#include "game/ads/NetworkType.h"

// An interstitial adapter: one network's full-screen ads.
class InterstitialBase : public AdNetworkAdapter {
public:
    // Sets the adapter up once, with the network's ids and the user's consent.
    virtual void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) = 0;
    // Requests an ad.
    virtual void LoadAd() = 0;
    // Shows the ad if one is ready.
    virtual void ShowAd() = 0;
    // Whether an ad is ready to show.
    virtual bool isAdLoaded() = 0;
};
