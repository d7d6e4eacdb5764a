#pragma once
#include <string>

#include "engine/core/Event.h"

// The "GamePlay" screen's ad requests. Each is made only when the ad guard passes (the
// internet is reachable and a mediation facade exists) and always names the screen by the
// ad scene id LevelSelection; otherwise it is skipped silently.
class LevelAds {
public:
    // The ad scene id of every request of the "GamePlay" scene (LevelSelection).
    static const int kSceneId;

    // HideBanner, then ShowBanner: the banner of the level screen.
    static void ShowBanner();
    // HideBanner alone.
    static void HideBanner();
    // ShowInterstitialAd.
    static void ShowInterstitial();

    // Raised with the facade operation and scene id ("ShowBanner", 1; "HideBanner", -1) of each
    // request that passed the guard, for diagnostics and tests.
    static engine::Event<const std::string&, int>& requested();
};
