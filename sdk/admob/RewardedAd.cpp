/*
 * Loads a rewarded video for one ad unit and spends each load on one showing. The success callback
 * sets loaded_ and loadedFrame_; Show then checks load, expiry and refusal in turn before handing
 * the ad to the screen. Whether a reward is due is settled when the ad closes.
 */
#include "sdk/admob/RewardedAd.h"

#include "sdk/common/Delivery.h"
#include "sdk/common/Remembered.h"
#include "sdk/common/Runtime.h"

namespace sdk::admob {

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string adUnitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(adUnitId)));
}

void RewardedAd::LoadAd(const AdRequest& request) {
    Remember(requests_, request);
    std::weak_ptr<RewardedAd> self = weak_from_this();
    const bool badUnit = adUnitId_.empty();
    AnswerLoad(
        kNetwork, Kind::Rewarded,
        [self, badUnit] {
            auto ad = self.lock();
            if (!ad) return;
            if (badUnit) {
                Notify(kNetwork, Kind::Rewarded, ad->OnAdFailedToLoad.Bind("Invalid request: no ad unit id"));
                return;
            }
            ad->loaded_ = true;
            ad->loadedFrame_ = Runtime::Get().Frame();
            Notify(kNetwork, Kind::Rewarded, ad->OnAdLoaded.Bind());
        },
        [self](std::string message) {
            if (auto ad = self.lock()) Notify(kNetwork, Kind::Rewarded, ad->OnAdFailedToLoad.Bind(message));
        });
}

bool RewardedAd::IsLoaded() const { return loaded_ && !Expired(kNetwork, Kind::Rewarded, loadedFrame_); }

void RewardedAd::Show() {
    // Tests the bare flag, not IsLoaded, so an ad that was never loaded returns silently while an
    // expired one goes on to be reported.
    if (!loaded_) return;
    if (!IsLoaded()) {
        // Without this, every further Show would report the same expiry again.
        loaded_ = false;
        Notify(kNetwork, Kind::Rewarded, OnAdFailedToShow.Bind("The ad has expired"));
        return;
    }
    // A refusal leaves loaded_ set, so the same ad can be tried again until it expires.
    if (ShowRefused(kNetwork, Kind::Rewarded)) {
        Notify(kNetwork, Kind::Rewarded, OnAdFailedToShow.Bind("The ad could not be shown"));
        return;
    }
    std::weak_ptr<RewardedAd> self = weak_from_this();
    FullScreenAd ad;
    ad.network = kLabel;
    Dress(ad, kNetwork, Kind::Rewarded);
    ad.onClosed = [self](bool watched) {
        auto a = self.lock();
        if (!a) return;
        // Decides the order listeners see: a watched video gives reward then closed, or closed
        // then reward. An unwatched one gives closed alone, so closing by itself does not prove
        // that no reward will follow.
        const bool rewardFirst = RewardBeforeClose(kNetwork);
        if (watched && rewardFirst) Notify(kNetwork, Kind::Rewarded, a->OnUserEarnedReward.Bind(Reward{}));
        Notify(kNetwork, Kind::Rewarded, a->OnAdClosed.Bind());
        if (watched && !rewardFirst) Notify(kNetwork, Kind::Rewarded, a->OnUserEarnedReward.Bind(Reward{}));
    };
    // loaded_ is cleared only after the screen has accepted the ad, so a failure here does not use
    // it up.
    if (!Runtime::Get().screen().Present(std::move(ad))) {
        Notify(kNetwork, Kind::Rewarded, OnAdFailedToShow.Bind("Another ad is showing"));
        return;
    }
    loaded_ = false;  // a video is shown once; the next show needs a new load
    Notify(kNetwork, Kind::Rewarded, OnAdOpening.Bind());
}

}  // namespace sdk::admob
