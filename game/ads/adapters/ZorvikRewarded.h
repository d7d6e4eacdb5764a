#pragma once
#include <string>

#include "game/ads/RewardedBase.h"
#include "sdk/zorvik/Advertisement.h"

namespace Orvane::Adpater::ZorvikAds {

// Rewarded videos of the second network: the reward comes when its own placement finishes,
// and after any end of its video, watched or not, it asks for the next one at once.
class ZorvikRewarded : public RewardedBase, public sdk::zorvik::Listener {
public:
    bool _isAdLoaded = false;
    std::string placementID;

    void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) override;
    void LoadAd() override;
    void ShowAd() override;
    // Ready only while the library still holds the video (it is used by any show, and expires).
    bool isAdLoaded() override;

    // The library's notifications (any thread): handed to the main thread.
    void OnReady(const std::string& placementId) override;
    void OnError(const std::string& message) override;
    void OnStart(const std::string& placementId) override;
    void OnFinish(const std::string& placementId, sdk::zorvik::ShowResult result) override;

    void HandleReady(std::string placementId);
    void HandleError(std::string message);
    void HandleFinish(std::string placementId, sdk::zorvik::ShowResult result);

private:
    bool rewardDue_ = false;  // a show is under way; a repeated finish grants nothing more
    std::string appId_;       // kept to start the library again when its first start failed
    NetworkType::Consent consent_ = NetworkType::Consent::Default;
};

}  // namespace Orvane::Adpater::ZorvikAds
