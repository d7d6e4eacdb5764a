/*
 * Forwards the menu's ad requests to the mediation facade. The public calls ask AdGuard first; the
 * local Hide and Show do not, and use the facade's Instance directly, so they may run only after
 * the guard has passed. Listeners of requested hear of a request before the facade receives it.
 */
#include "game/menus/MenuAds.h"

#include "engine/core/ResetRegistry.h"
#include "game/ads/AdGuard.h"
#include "game/ads/NetworkType.h"
#include "game/ads/OrvaneAdsMediation.h"

const int MenuAds::kSceneId = static_cast<int>(NetworkType::SceneName::MainMenu);

engine::Event<const std::string&, int>& MenuAds::requested() {
    // Created on first use, so code that runs during static initialisation can already reach it.
    static engine::Event<const std::string&, int> event;
    return event;
}

namespace {

void Hide() {
    MenuAds::requested().Invoke("HideBanner", -1);
    OrvaneAdsMediation::Instance->HideBanner();
}

void Show() {
    MenuAds::requested().Invoke("ShowBanner", MenuAds::kSceneId);
    OrvaneAdsMediation::Instance->ShowBanner(MenuAds::kSceneId);
}

}  // namespace

void MenuAds::ShowBanner() {
    if (AdGuard::CanRequest()) Show();
}

void MenuAds::RefreshBanner() {
    // One check covers both steps, so the banner is not hidden without also being requested again.
    if (!AdGuard::CanRequest()) return;
    Hide();
    Show();
}

void MenuAds::HideBanner() {
    if (AdGuard::CanRequest()) Hide();
}

void MenuAds::ShowInterstitial() {
    if (!AdGuard::CanRequest()) return;
    requested().Invoke("ShowInterstitialAd", kSceneId);
    OrvaneAdsMediation::Instance->ShowInterstitialAd(kSceneId);
}

void MenuAds::ShowRewarded() {
    if (!AdGuard::CanRequest()) return;
    requested().Invoke("ShowRewardedAd", kSceneId);
    OrvaneAdsMediation::Instance->ShowRewardedAd(kSceneId);
}

namespace {
// A fresh run starts with no one listening to ad requests.
[[maybe_unused]] const bool kMenuAdsReset = engine::ResetRegistry::Register("MenuAds",
                                                                            [] { MenuAds::requested().Clear(); });
}  // namespace
