#pragma once
#include <memory>
#include <string>

#include "game/ads/RewardedBase.h"
#include "sdk/audience/AudienceNetworkAds.h"

namespace Orvane::Adpater::AudienceNetwork {

// Rewarded videos of the third network: the server's confirmation of a video watched to the
// end grants the reward; after any close the next video is requested.
class AudienceNetworkRewarded : public RewardedBase {
public:
    bool _isAdLoaded = false;
    std::shared_ptr<sdk::audience::RewardedVideoAd> rewardedVideoAd;

    void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) override;
    void LoadAd() override;
    void ShowAd() override;
    // Ready only while the library still holds an unshown, unexpired video.
    bool isAdLoaded() override;

    void HandleDidLoad();
    void HandleDidFailWithError(std::string message);
    void HandleWillLogImpression();
    void HandleDidClick();
    void HandleDidSucceed();
    void HandleDidFail();
    void HandleDidClose();

private:
    bool rewardDue_ = false;  // a show is under way; a repeated confirmation grants nothing more
};

}  // namespace Orvane::Adpater::AudienceNetwork
