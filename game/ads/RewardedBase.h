#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/ads/AdNetworkAdapter.h"
#include "game/ads/NetworkType.h"

// A rewarded-video adapter. All rewarded adapters share two notifications, which the facade
// turns into the game's own.
class RewardedBase : public AdNetworkAdapter {
public:
    using AdLoaded = engine::Event<>;
    using AdCompleted = engine::Event<>;
    // Raised when a rewarded adapter has a video ready.
    static AdLoaded OnAdLoaded;
    // Raised when the user of a rewarded adapter has earned the reward.
    static AdCompleted OnAdCompleted;

    // Sets the adapter up once, with the network's ids and the user's consent.
    virtual void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) = 0;
    // Requests a video.
    virtual void LoadAd() = 0;
    // Shows the video if one is ready.
    virtual void ShowAd() = 0;
    // Whether a video is ready to show.
    virtual bool isAdLoaded() = 0;

protected:
    // Raise the shared notifications, only when they have subscribers.
    static void RaiseLoaded();
    static void RaiseCompleted();
};
