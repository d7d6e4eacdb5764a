#pragma once
#include <string>

#include "game/ads/InterstitialBase.h"
#include "sdk/zorvik/Advertisement.h"

namespace Orvane::Adpater::ZorvikAds {

// Interstitials of the second network; readiness is asked of the library every time, and once
// its ad has ended it asks for the next.
class ZorvikInterstitial : public InterstitialBase, public sdk::zorvik::Listener {
public:
    std::string placementID;

    void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) override;
    void LoadAd() override;
    void ShowAd() override;
    bool isAdLoaded() override;

    // The library's notifications (any thread): only the end of its own placement matters.
    void OnReady(const std::string& placementId) override { (void)placementId; }
    void OnError(const std::string& message) override { (void)message; }
    void OnStart(const std::string& placementId) override { (void)placementId; }
    void OnFinish(const std::string& placementId, sdk::zorvik::ShowResult result) override;
    void HandleFinish(std::string placementId);

private:
    std::string appId_;  // kept to start the library again when its first start failed
    NetworkType::Consent consent_ = NetworkType::Consent::Default;
};

}  // namespace Orvane::Adpater::ZorvikAds
