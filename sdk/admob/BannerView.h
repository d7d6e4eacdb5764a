#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sdk/admob/MobileAds.h"
#include "sdk/common/Signal.h"

namespace sdk::admob {

// Banner sizes: the standard 320x50 banner, or the full screen width.
enum class AdSize { Banner, SmartBanner };
// Where the banner sits.
enum class AdPosition { Top, TopRight, TopLeft, Bottom, BottomRight, BottomLeft };

// A banner for one ad unit at a size and position.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);

    Signal<> OnAdLoaded;
    Signal<std::string> OnAdFailedToLoad;  // message
    Signal<> OnAdOpening;
    Signal<> OnAdClosed;
    Signal<> OnAdLeavingApplication;

    // Requests a banner; the answer is a loaded or failed-to-load notification.
    void LoadAd(const AdRequest& request);
    // Puts a loaded banner on the screen.
    void Show();
    // Takes it off the screen.
    void Hide();
    // Releases it.
    void Destroy();
    bool IsShowing() const { return surface_ != 0; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    // The newest requests (kRememberedCalls at most), oldest first.
    const std::vector<AdRequest>& Requests() const { return requests_; }

private:
    BannerView(std::string adUnitId, AdSize size, AdPosition position)
        : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    std::vector<AdRequest> requests_;
    bool loaded_ = false;
    bool destroyed_ = false;
    int surface_ = 0;
};

}  // namespace sdk::admob
