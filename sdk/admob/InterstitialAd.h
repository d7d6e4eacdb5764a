#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/admob/MobileAds.h"
#include "sdk/common/Signal.h"

namespace sdk::admob {

// A full-screen ad for one ad unit.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

    Signal<> OnAdLoaded;
    Signal<std::string> OnAdFailedToLoad;  // message
    Signal<> OnAdOpening;
    Signal<> OnAdClosed;
    Signal<> OnAdLeavingApplication;

    // Requests an ad; the answer is a loaded or failed-to-load notification.
    void LoadAd(const AdRequest& request);
    // A loaded ad that has not expired and has not been shown.
    bool IsLoaded() const;
    // Shows a loaded ad over the game.
    void Show();
    // Releases the ad; the object answers nothing afterwards.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    // The newest requests (kRememberedCalls at most), oldest first.
    const std::vector<AdRequest>& Requests() const { return requests_; }

private:
    explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    std::string adUnitId_;
    std::vector<AdRequest> requests_;
    bool loaded_ = false;
    uint64_t loadedFrame_ = 0;
    bool destroyed_ = false;
};

}  // namespace sdk::admob
