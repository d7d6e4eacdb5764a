/*
 * Passes the level screen's ad requests on to the mediation facade. Each method first asks
 * AdGuard, then raises requested() and calls the facade, so a listener hears of an operation
 * before it is carried out.
 */
#include "game/level/LevelAds.h"

#include "engine/core/ResetRegistry.h"
#include "game/ads/AdGuard.h"
#include "game/ads/NetworkType.h"
#include "game/ads/OrvaneAdsMediation.h"

const int LevelAds::kSceneId = static_cast<int>(NetworkType::SceneName::LevelSelection);

engine::Event<const std::string&, int>& LevelAds::requested() {
    // A local static is built on the first call, so a listener can subscribe without depending on
    // the initialisation order of the source files.
    static engine::Event<const std::string&, int> event;
    return event;
}

void LevelAds::ShowBanner() {
    if (!AdGuard::CanRequest()) return;
    // The facade's HideBanner takes no scene id, so the event carries -1 in its place.
    requested().Invoke("HideBanner", -1);
    OrvaneAdsMediation::Instance->HideBanner();
    requested().Invoke("ShowBanner", kSceneId);
    OrvaneAdsMediation::Instance->ShowBanner(kSceneId);
}

void LevelAds::HideBanner() {
    if (!AdGuard::CanRequest()) return;
    requested().Invoke("HideBanner", -1);
    OrvaneAdsMediation::Instance->HideBanner();
}

void LevelAds::ShowInterstitial() {
    if (!AdGuard::CanRequest()) return;
    requested().Invoke("ShowInterstitialAd", kSceneId);
    OrvaneAdsMediation::Instance->ShowInterstitialAd(kSceneId);
}

namespace {
// A fresh run starts with no one listening to ad requests.
[[maybe_unused]] const bool kLevelAdsReset = engine::ResetRegistry::Register("LevelAds",
                                                                             [] { LevelAds::requested().Clear(); });
}  // namespace
