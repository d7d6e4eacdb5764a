#pragma once
#include <functional>

// A screen's offer of a reward for a rewarded video (a locked level unlocked by watching).
// The completion carries no data, so the offer remembers what the reward is for: the
// callback runs once, on the main thread, when the video has been watched to the end.
class RewardedOffer {
public:
    // Whether a request now would show a video: online, initialised, and one of the screen's
    // rewarded networks has a video ready (to show or grey out a button).
    static bool Available(int adSceneId);
    // Asks for the screen's rewarded video under the ad guard; false when no request was made.
    // A later Show replaces an offer still waiting.
    static bool Show(int adSceneId, std::function<void()> onRewarded);
    // Whether an offer is waiting for its video to be watched.
    static bool Pending();
    // Drops a waiting offer (its screen was closed).
    static void Cancel();
};
