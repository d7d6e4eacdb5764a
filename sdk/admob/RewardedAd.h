#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/admob/MobileAds.h"
#include "sdk/common/Signal.h"

namespace sdk::admob {

// What the user earned by watching a rewarded video.
struct Reward {
    std::string type = "coins";
    double amount = 1;
};

// A rewarded video for one ad unit.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    static std::shared_ptr<RewardedAd> Create(std::string adUnitId);

    Signal<> OnAdLoaded;
    Signal<std::string> OnAdFailedToLoad;  // message
    Signal<> OnAdOpening;
    Signal<std::string> OnAdFailedToShow;  // message
    Signal<Reward> OnUserEarnedReward;
    Signal<> OnAdClosed;

    // Requests a video; the answer is a loaded or failed-to-load notification.
    void LoadAd(const AdRequest& request);
    // A loaded video that has not expired and has not been shown (one show per load).
    bool IsLoaded() const;
    // Plays the loaded video; the reward comes only when it has been watched to the end.
    void Show();
    const std::string& AdUnitId() const { return adUnitId_; }
    // The newest requests (kRememberedCalls at most), oldest first.
    const std::vector<AdRequest>& Requests() const { return requests_; }

private:
    explicit RewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    std::string adUnitId_;
    std::vector<AdRequest> requests_;
    bool loaded_ = false;
    uint64_t loadedFrame_ = 0;
};

}  // namespace sdk::admob
