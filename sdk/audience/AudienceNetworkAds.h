#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sdk/common/Signal.h"

namespace engine {
class GameObject;
}

namespace sdk::audience {

inline constexpr const char* kNetwork = "audience";
inline constexpr const char* kLabel = "Audience Network";

// The third simulated network's library as a whole.
class AudienceNetworkAds {
public:
    static bool IsInitialized();
    // Whether a start is under way (loads made now wait for it).
    static bool IsInitializing();
    // Starts the library, which may take a while and may fail (then it can be started again).
    static void Initialize();
    static int InitializeCount();
};

// Measurements of the device as the library sees them.
class AdUtility {
public:
    // The screen width in pixels.
    static double Width();
};

// A full-screen ad for one placement, registered with a scene object that outlives it.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string placementId);
    void Register(engine::GameObject* owner) { registered_ = owner != nullptr; }
    bool IsRegistered() const { return registered_; }

    std::function<void()> InterstitialAdDidLoad;
    std::function<void(std::string)> InterstitialAdDidFailWithError;  // message
    std::function<void()> InterstitialAdWillLogImpression;
    std::function<void()> InterstitialAdDidClick;
    std::function<void()> InterstitialAdDidClose;

    void LoadAd();
    // Shows a loaded ad; false when there is none.
    bool Show();
    // A loaded ad that has not expired and has not been shown.
    bool IsValid() const;

private:
    explicit InterstitialAd(std::string placementId) : placementId_(std::move(placementId)) {}
    std::string placementId_;
    bool registered_ = false;
    bool loaded_ = false;
    uint64_t loadedFrame_ = 0;
};

// A rewarded video for one placement, registered with a scene object that outlives it.
class RewardedVideoAd : public std::enable_shared_from_this<RewardedVideoAd> {
public:
    static std::shared_ptr<RewardedVideoAd> Create(std::string placementId);
    void Register(engine::GameObject* owner) { registered_ = owner != nullptr; }
    bool IsRegistered() const { return registered_; }

    std::function<void()> RewardedVideoAdDidLoad;
    std::function<void(std::string)> RewardedVideoAdDidFailWithError;  // message
    std::function<void()> RewardedVideoAdWillLogImpression;
    std::function<void()> RewardedVideoAdDidClick;
    std::function<void()> RewardedVideoAdDidSucceed;  // the server confirmed the reward
    std::function<void()> RewardedVideoAdDidFail;     // the server refused it
    std::function<void()> RewardedVideoAdDidClose;

    void LoadAd();
    bool Show();
    // A loaded video that has not expired and has not been shown.
    bool IsValid() const;

private:
    explicit RewardedVideoAd(std::string placementId) : placementId_(std::move(placementId)) {}
    std::string placementId_;
    bool registered_ = false;
    bool loaded_ = false;
    uint64_t loadedFrame_ = 0;
};

// Banner sizes of the library.
enum class AdSize { BANNER_HEIGHT_50 };
// The edge a banner is shown on.
enum class AdPosition { TOP, BOTTOM };

// A banner view for one placement.
class AdView : public std::enable_shared_from_this<AdView> {
public:
    static std::shared_ptr<AdView> Create(std::string placementId, AdSize size);
    void Register(engine::GameObject* owner) { registered_ = owner != nullptr; }

    Signal<> AdViewDidLoad;
    Signal<std::string> AdViewDidFailWithError;  // message
    Signal<> AdViewWillLogImpression;
    Signal<> AdViewDidClick;

    void LoadAd();
    // Shows a loaded view on the edge, that wide, at x pixels from the left; false when not loaded.
    bool Show(AdPosition position, double width, double x);
    bool IsValid() const { return !disposed_; }
    // Removes the view from the screen and releases it.
    void Dispose();
    bool IsShowing() const { return surface_ != 0; }
    double Height() const {
        switch (size_) {
            case AdSize::BANNER_HEIGHT_50: return 50;
        }
        return 50;
    }

private:
    AdView(std::string placementId, AdSize size) : placementId_(std::move(placementId)), size_(size) {}
    std::string placementId_;
    AdSize size_;
    bool registered_ = false;
    bool loaded_ = false;
    bool disposed_ = false;
    int surface_ = 0;
};

}  // namespace sdk::audience
