#pragma once
#include <memory>
#include <string>

#include "game/ads/InterstitialBase.h"
#include "sdk/audience/AudienceNetworkAds.h"

namespace Orvane::Adpater::AudienceNetwork {

// Interstitials of the third network.
class AudienceNetworkInterstitial : public InterstitialBase {
public:
    bool _isAdLoaded = false;
    std::shared_ptr<sdk::audience::InterstitialAd> interstitialAd;

    void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) override;
    void LoadAd() override;
    void ShowAd() override;
    // Ready only while the library still holds an unshown, unexpired ad.
    bool isAdLoaded() override;

    void HandleDidLoad();
    void HandleDidFailWithError(std::string message);
    void HandleWillLogImpression();
    void HandleDidClick();
    void HandleDidClose();
};

}  // namespace Orvane::Adpater::AudienceNetwork
