/*
 * Runs the Zorvik banner, which the library controls through static calls rather than a view
 * object. LoadAd sets the position and requests the placement, HandleLoad answers a successful
 * load by showing it, and HideAd detaches the callbacks and hides it. The two option objects carry
 * the callbacks and are shared with the library, which is why they are kept as members.
 */
#include "game/ads/adapters/ZorvikBanner.h"

#include "game/ads/AdDiagnostics.h"
#include "game/ads/Logs.h"
#include "game/ads/NetworkInitialization.h"
#include "game/ads/OrvaneAdsData.h"
#include "game/ads/adapters/OnMainThread.h"
#include "game/ads/adapters/ZorvikConsent.h"

namespace Orvane::Adpater::ZorvikAds {

void ZorvikBanner::Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) {
    (void)id;
    // The passed id is ignored: the placement comes from the settings and is empty when these are
    // absent.
    InitializeLibrary(appId, consent);
    placementID = SettingsPlacement(NetworkInitialization::bannerID);
}

sdk::zorvik::BannerPosition ZorvikBanner::GetAdPosition(NetworkType::BannerPosition bannerPosition) {
    using P = NetworkType::BannerPosition;
    using Z = sdk::zorvik::BannerPosition;
    switch (bannerPosition) {
        case P::Top_Center: return Z::TOP_CENTER;
        case P::Top_Right: return Z::TOP_RIGHT;
        case P::Top_Left: return Z::TOP_LEFT;
        case P::Bottom_Center: return Z::BOTTOM_CENTER;
        case P::Bottom_Right: return Z::BOTTOM_RIGHT;
        case P::Bottom_Left: return Z::BOTTOM_LEFT;
    }
    // Reached only by a value outside the six named positions, which then falls back to bottom
    // centre.
    return Z::BOTTOM_CENTER;
}

void ZorvikBanner::LoadAd(NetworkType::BannerSize size, NetworkType::BannerPosition position) {
    // The options exist from the first load onwards, so the very first call skips the hide and
    // every later one performs it, even after an explicit HideAd.
    if (bannerLoadOptions) HideAd();  // the last banner and its callbacks go first: one at a time
    bannerSize = size;
    bannerPosition = position;
    bannerLoadOptions = std::make_shared<sdk::zorvik::BannerLoadOptions>();
    bannerLoadOptions->errorCallback = OnMainThread(this, &ZorvikBanner::HandleError);
    bannerLoadOptions->loadCallback = OnMainThread(this, &ZorvikBanner::HandleLoad);
    // The position is set before the load because neither Load nor Show is given one. The size is
    // only recorded.
    sdk::zorvik::Banner::SetPosition(GetAdPosition(position));
    sdk::zorvik::Banner::Load(placementID, bannerLoadOptions);
}

void ZorvikBanner::HandleLoad() {
    Logs::ShowLog("Zorvik Ads Banner load successful", LogType::Log);
    // Counted as served on load, before the show callback confirms anything.
    AdDiagnostics::ServedNow(AdKind::Banner, static_cast<int>(OrvaneAdsData::BannerAdType::Zorvik));
    // Fresh options for each show, since HideAd empties the callbacks of the old ones.
    bannerOptions = std::make_shared<sdk::zorvik::BannerOptions>();
    bannerOptions->showCallback = OnMainThread(this, &ZorvikBanner::HandleShow);
    bannerOptions->hideCallback = OnMainThread(this, &ZorvikBanner::HandleHide);
    bannerOptions->clickCallback = OnMainThread(this, &ZorvikBanner::HandleClick);
    sdk::zorvik::Banner::Show(placementID, bannerOptions);
}

void ZorvikBanner::HandleError(std::string message) {
    AdDiagnostics::ErrorNow(AdKind::Banner, "Zorvik Ads: " + message);
    Logs::ShowLog("Zorvik Ads Banner Failed to load with error:" + message, LogType::Log);
}

void ZorvikBanner::HandleShow() { Logs::ShowLog("Showing Zorvik Ads Banner", LogType::Log); }
void ZorvikBanner::HandleHide() { Logs::ShowLog("Hiding Zorvik Ads Banner", LogType::Log); }
void ZorvikBanner::HandleClick() { Logs::ShowLog("Zorvik Ads Banner Clicked", LogType::Log); }

void ZorvikBanner::HideAd() {
    if (bannerLoadOptions) {
        // Emptied before Hide runs, so the hide callback is already gone by then. The option
        // objects themselves are kept.
        bannerLoadOptions->loadCallback = nullptr;
        bannerLoadOptions->errorCallback = nullptr;
    }
    if (bannerOptions) {
        bannerOptions->showCallback = nullptr;
        bannerOptions->hideCallback = nullptr;
        bannerOptions->clickCallback = nullptr;
    }
    sdk::zorvik::Banner::Hide(true);
}

}  // namespace Orvane::Adpater::ZorvikAds
