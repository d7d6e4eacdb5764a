/*
 * Runs AdMob banners through one view at a time. Initialize keeps the id and consent that later
 * loads use. LoadAd drops the old view, creates a new one, subscribes to it and then sends the
 * request; the outcome comes back through OnMainThread, where a loaded banner is shown and a
 * failure is recorded. HideAd takes the view down again, and a null bannerView means there is
 * none.
 */
#include "game/ads/adapters/AdmobBanner.h"

#include "game/ads/AdDiagnostics.h"
#include "game/ads/Logs.h"
#include "game/ads/OrvaneAdsData.h"
#include "game/ads/adapters/AdmobRequest.h"
#include "game/ads/adapters/OnMainThread.h"

namespace Orvane::Adpater::Admob {

void AdmobBanner::Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) {
    (void)appId;
    Adconsent = consent;
    // The completion callback is empty because nothing here waits for the library to finish
    // starting.
    sdk::admob::MobileAds::Initialize([] {});
    ID = id;
}

// Any size other than SmartBanner becomes the standard banner.
sdk::admob::AdSize AdmobBanner::GetAdSize(NetworkType::BannerSize bannerSize) {
    return bannerSize == NetworkType::BannerSize::SmartBanner ? sdk::admob::AdSize::SmartBanner
                                                              : sdk::admob::AdSize::Banner;
}

sdk::admob::AdPosition AdmobBanner::GetAdPosition(NetworkType::BannerPosition bannerPosition) {
    using P = NetworkType::BannerPosition;
    using A = sdk::admob::AdPosition;
    switch (bannerPosition) {
        case P::Top_Center: return A::Top;
        case P::Top_Right: return A::TopRight;
        case P::Top_Left: return A::TopLeft;
        case P::Bottom_Center: return A::Bottom;
        case P::Bottom_Right: return A::BottomRight;
        case P::Bottom_Left: return A::BottomLeft;
    }
    // Reached only by a value outside the named positions, such as a cast integer; it falls back
    // to bottom centre.
    return A::Bottom;
}

void AdmobBanner::LoadAd(NetworkType::BannerSize bannerSize, NetworkType::BannerPosition bannerPosition) {
    HideAd();  // a new banner replaces the last one: one view at a time, never a forgotten one
    bannerView = sdk::admob::BannerView::Create(ID, GetAdSize(bannerSize), GetAdPosition(bannerPosition));
    // The handlers are attached before the request goes out, so that no result can be missed. Each
    // slot of subscriptions_ belongs to one event, and HideAd removes them by the same numbers.
    subscriptions_[0] = bannerView->OnAdLoaded.Add(OnMainThread(this, &AdmobBanner::HandleAdLoaded));
    subscriptions_[1] = bannerView->OnAdFailedToLoad.Add(OnMainThread(this, &AdmobBanner::HandleAdFailedToLoad));
    subscriptions_[2] = bannerView->OnAdOpening.Add(OnMainThread(this, &AdmobBanner::HandleAdOpening));
    subscriptions_[3] = bannerView->OnAdClosed.Add(OnMainThread(this, &AdmobBanner::HandleAdClosed));
    subscriptions_[4] = bannerView->OnAdLeavingApplication.Add(
        OnMainThread(this, &AdmobBanner::HandleAdLeavingApplication));
    bannerView->LoadAd(ConsentRequest(Adconsent));
}

void AdmobBanner::HideAd() {
    // LoadAd calls this before the first view exists, and callers may hide twice; both end here.
    if (!bannerView) return;
    bannerView->Hide();
    bannerView->Destroy();
    // The tokens are valid only for this view's events, so they are removed before the pointer is
    // dropped.
    bannerView->OnAdLoaded.Remove(subscriptions_[0]);
    bannerView->OnAdFailedToLoad.Remove(subscriptions_[1]);
    bannerView->OnAdOpening.Remove(subscriptions_[2]);
    bannerView->OnAdClosed.Remove(subscriptions_[3]);
    bannerView->OnAdLeavingApplication.Remove(subscriptions_[4]);
    bannerView.reset();
}

void AdmobBanner::HandleAdLoaded() {
    // The check covers a result that arrives after HideAd has dropped the view.
    if (bannerView) bannerView->Show();
    AdDiagnostics::ServedNow(AdKind::Banner, static_cast<int>(OrvaneAdsData::BannerAdType::Admob));
    Logs::ShowLog("Admob Banner Loaded and showing Banner", LogType::Log);
}

// A failure starts no retry; the view stays until the next LoadAd or HideAd.
void AdmobBanner::HandleAdFailedToLoad(std::string message) {
    AdDiagnostics::ErrorNow(AdKind::Banner, "AdMob: " + message);
    Logs::ShowLog("Admob Banner failed to load with error: " + message, LogType::Log);
}

void AdmobBanner::HandleAdOpening() { Logs::ShowLog("Admob Banner Opened", LogType::Log); }
void AdmobBanner::HandleAdClosed() { Logs::ShowLog("Admob Banner Closed", LogType::Log); }
void AdmobBanner::HandleAdLeavingApplication() { Logs::ShowLog("Admob Banner leaving application", LogType::Log); }

}  // namespace Orvane::Adpater::Admob
