/*
 * Shows Audience Network banners through one view at a time. LoadAd drops the old view, creates
 * and subscribes a new one and requests an ad; when the load notification is drained on the main
 * thread, HandleDidLoad works out the placement and shows the view. Size and position are kept in
 * members between those two steps. HideAd undoes the subscriptions and disposes of the view, and
 * is also the first step of every load.
 */
#include "game/ads/adapters/AudienceNetworkBanner.h"

#include "engine/services/Application.h"
#include "game/ads/AdDiagnostics.h"
#include "game/ads/Logs.h"
#include "game/ads/OrvaneAdsData.h"
#include "game/ads/adapters/AudienceOwner.h"
#include "game/ads/adapters/OnMainThread.h"

namespace Orvane::Adpater::AudienceNetwork {

void AudienceNetworkBanner::Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) {
    (void)appId;
    (void)consent;  // this network takes no consent value
    // The library is shared by all adapters of this network, so it is started only if no other has
    // done so.
    if (!sdk::audience::AudienceNetworkAds::IsInitialized()) sdk::audience::AudienceNetworkAds::Initialize();
    ID = id;
}

// Works from its arguments alone. On a 1080-pixel screen half is 540, so a 320-wide banner gets x
// = 540 - 320 - 160 = 60 for the centre positions, 540 - 320 = 220 for the right and 0 for the
// left. A smart banner measured at 411 keeps that width and gets x = 0 everywhere.
AudienceNetworkBanner::AdValue AudienceNetworkBanner::GetAdValue(NetworkType::BannerSize size,
                                                                 NetworkType::BannerPosition position, int screenWidth,
                                                                 double libraryWidth) {
    using P = NetworkType::BannerPosition;
    AdValue v;
    v.width = size == NetworkType::BannerSize::SmartBanner ? libraryWidth : 320.0;
    const bool bottom = position == P::Bottom_Center || position == P::Bottom_Right || position == P::Bottom_Left;
    v.pos = bottom ? sdk::audience::AdPosition::BOTTOM : sdk::audience::AdPosition::TOP;
    // A 1081-pixel screen also gives 540, since integer division drops the remainder.
    const int half = screenWidth / 2;  // truncated before the subtraction
    // Tests the width rather than the size, so a smart banner measured at exactly 320 gets the
    // fixed offsets too.
    const bool standard = v.width == 320.0;
    switch (position) {
        case P::Top_Center:
        case P::Bottom_Center: v.xposition = standard ? static_cast<double>(half - 320 - 160) : 0.0; break;
        case P::Top_Right:
        case P::Bottom_Right: v.xposition = standard ? static_cast<double>(half - 320) : 0.0; break;
        case P::Top_Left:
        case P::Bottom_Left: v.xposition = 0.0; break;
    }
    return v;
}

void AudienceNetworkBanner::LoadAd(NetworkType::BannerSize size, NetworkType::BannerPosition position) {
    HideAd();  // a new banner replaces the last one: one view at a time, never a forgotten one
    bannerSize = size;
    bannerPosition = position;
    adView = sdk::audience::AdView::Create(ID, sdk::audience::AdSize::BANNER_HEIGHT_50);
    adView->Register(FacadeObject());
    // The returned ids are kept because HideAd needs them to unsubscribe; they belong to the
    // current view only. Subscribing comes before the request so that its outcome is not missed.
    subscriptions_[0] = adView->AdViewDidLoad.Add(OnMainThread(this, &AudienceNetworkBanner::HandleDidLoad));
    subscriptions_[1] = adView->AdViewDidFailWithError.Add(
        OnMainThread(this, &AudienceNetworkBanner::HandleDidFailWithError));
    subscriptions_[2] = adView->AdViewWillLogImpression.Add(
        OnMainThread(this, &AudienceNetworkBanner::HandleWillLogImpression));
    subscriptions_[3] = adView->AdViewDidClick.Add(OnMainThread(this, &AudienceNetworkBanner::HandleDidClick));
    adView->LoadAd();
}

void AudienceNetworkBanner::HandleDidLoad() {
    Logs::ShowLog("Audience Network Banner Loaded", LogType::Log);
    // A notification queued before HideAd can be drained after it, when no view is left.
    if (!adView) return;
    const AdValue v = GetAdValue(bannerSize, bannerPosition, engine::Application::ScreenWidth(),
                                 sdk::audience::AdUtility::Width());
    // Only a show the library accepts is counted as served.
    if (adView->Show(v.pos, v.width, v.xposition))
        AdDiagnostics::ServedNow(AdKind::Banner, static_cast<int>(OrvaneAdsData::BannerAdType::AudienceNetwork));
}

void AudienceNetworkBanner::HandleDidFailWithError(std::string message) {
    AdDiagnostics::ErrorNow(AdKind::Banner, "Audience Network: " + message);
    Logs::ShowLog("Audience Network Banner failed to Load with error: " + message, LogType::Log);
}

void AudienceNetworkBanner::HandleWillLogImpression() {
    Logs::ShowLog("Audience Network Banner Impression Logged", LogType::Log);
}
void AudienceNetworkBanner::HandleDidClick() { Logs::ShowLog("Audience Network Banner Clicked", LogType::Log); }

void AudienceNetworkBanner::HideAd() {
    if (!adView) return;
    // The ids must be removed while the view still exists, before it is disposed of and released.
    adView->AdViewDidLoad.Remove(subscriptions_[0]);
    adView->AdViewDidFailWithError.Remove(subscriptions_[1]);
    adView->AdViewWillLogImpression.Remove(subscriptions_[2]);
    adView->AdViewDidClick.Remove(subscriptions_[3]);
    if (adView->IsValid()) adView->Dispose();
    adView.reset();
}

}  // namespace Orvane::Adpater::AudienceNetwork
