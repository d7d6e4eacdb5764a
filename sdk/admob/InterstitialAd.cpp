/*
 * Loads a full-screen ad for one ad unit and shows it once per load. A successful answer sets
 * loaded_ and stamps the frame; IsLoaded joins that flag with an expiry test, and Show depends on
 * the result. Opening, closing and clicks are then passed on as signals.
 */
#include "sdk/admob/InterstitialAd.h"

#include "sdk/common/Delivery.h"
#include "sdk/common/Remembered.h"
#include "sdk/common/Runtime.h"

namespace sdk::admob {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    Remember(requests_, request);
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    const bool badUnit = adUnitId_.empty();
    AnswerLoad(
        kNetwork, Kind::Interstitial,
        [self, badUnit] {
            auto ad = self.lock();
            // The lock fails once the ad object is gone; destroyed_ covers one that is still held
            // but was given up.
            if (!ad || ad->destroyed_) return;
            if (badUnit) {
                Notify(kNetwork, Kind::Interstitial, ad->OnAdFailedToLoad.Bind("Invalid request: no ad unit id"));
                return;
            }
            ad->loaded_ = true;
            // The expiry test in IsLoaded counts from this frame, so a new successful load renews
            // the ad.
            ad->loadedFrame_ = Runtime::Get().Frame();
            Notify(kNetwork, Kind::Interstitial, ad->OnAdLoaded.Bind());
        },
        [self](std::string message) {
            auto ad = self.lock();
            if (!ad || ad->destroyed_) return;
            Notify(kNetwork, Kind::Interstitial, ad->OnAdFailedToLoad.Bind(message));
        });
}

bool InterstitialAd::IsLoaded() const { return loaded_ && !Expired(kNetwork, Kind::Interstitial, loadedFrame_); }

void InterstitialAd::Show() {
    // None of these cases raises a signal; the caller sees only that OnAdOpening does not come.
    if (destroyed_ || !IsLoaded() || ShowRefused(kNetwork, Kind::Interstitial)) return;
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    FullScreenAd ad;
    ad.network = kLabel;
    Dress(ad, kNetwork, Kind::Interstitial);
    ad.onClosed = [self](bool) {
        if (auto a = self.lock()) Notify(kNetwork, Kind::Interstitial, a->OnAdClosed.Bind());
    };
    ad.onClicked = [self] {
        if (auto a = self.lock()) Notify(kNetwork, Kind::Interstitial, a->OnAdLeavingApplication.Bind());
    };
    // When the screen does not take the ad, loaded_ stays set and a later Show can try again.
    if (!Runtime::Get().screen().Present(std::move(ad))) return;
    loaded_ = false;  // an ad is shown once
    Notify(kNetwork, Kind::Interstitial, OnAdOpening.Bind());
}

void InterstitialAd::Destroy() {
    destroyed_ = true;
    loaded_ = false;
}

}  // namespace sdk::admob
