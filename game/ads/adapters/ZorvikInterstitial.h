#pragma once
#include <string>

#include "game/ads/InterstitialBase.h"

namespace Orvane::Adpater::ZorvikAds {

// Interstitials of the second network; readiness is asked of the library every time.
class ZorvikInterstitial : public InterstitialBase {
public:
    std::string placementID;

    void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) override;
    void LoadAd() override;
    void ShowAd() override;
    bool isAdLoaded() override;

private:
    std::string appId_;  // kept to start the library again when its first start failed
    NetworkType::Consent consent_ = NetworkType::Consent::Default;
};

}  // namespace Orvane::Adpater::ZorvikAds
