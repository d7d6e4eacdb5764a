#pragma once
#include <string>

#include "engine/core/Event.h"

// The "Menu" screen's ad requests. Each is made only when the ad guard passes (the internet
// is reachable and a mediation facade exists) and always names the screen by the ad scene id
// MainMenu; otherwise it is skipped silently.
class MenuAds {
public:
    // The ad scene id of every request of the "Menu" scene (MainMenu).
    static const int kSceneId;

    // ShowBanner alone (the main menu).
    static void ShowBanner();
    // HideBanner, then ShowBanner (the mission selection).
    static void RefreshBanner();
    // HideBanner alone (leaving the garage).
    static void HideBanner();
    // ShowInterstitialAd.
    static void ShowInterstitial();
    // ShowRewardedAd (a locked level's unlock offer).
    static void ShowRewarded();

    // Raised with the facade operation and scene id ("ShowBanner", 0; "HideBanner", -1) of each
    // request that passed the guard, for diagnostics and tests.
    static engine::Event<const std::string&, int>& requested();
};
