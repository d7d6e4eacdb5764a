#pragma once
#include <memory>
#include <string>

#include "game/ads/RewardedBase.h"
#include "sdk/admob/RewardedAd.h"

namespace Orvane::Adpater::Admob {

// Rewarded videos of the first network: the reward comes when the library reports it earned,
// before or after the close; after any close the next video is requested.
class AdmobRewarded : public RewardedBase {
public:
    bool _isAdLoaded = false;
    std::shared_ptr<sdk::admob::RewardedAd> rewardedAd;
    NetworkType::Consent Adconsent = NetworkType::Consent::Default;

    void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) override;
    void LoadAd() override;
    void ShowAd() override;
    // Ready only while the library still holds an unshown, unexpired video.
    bool isAdLoaded() override;

    void HandleAdLoaded();
    void HandleAdFailedToLoad(std::string message);
    void HandleAdOpening();
    void HandleAdFailedToShow(std::string message);
    void HandleUserEarnedReward(sdk::admob::Reward reward);
    void HandleAdClosed();

private:
    bool rewardDue_ = false;  // a show is under way; a repeated reward notification grants nothing more
};

}  // namespace Orvane::Adpater::Admob
