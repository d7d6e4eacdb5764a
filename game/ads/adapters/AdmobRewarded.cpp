#include "game/ads/adapters/AdmobRewarded.h"

#include "game/ads/AdDiagnostics.h"
#include "game/ads/Logs.h"
#include "game/ads/adapters/AdmobRequest.h"
#include "game/ads/adapters/OnMainThread.h"

namespace Orvane::Adpater::Admob {

void AdmobRewarded::Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) {
    (void)appId;
    sdk::admob::MobileAds::Initialize([] {});
    rewardedAd = sdk::admob::RewardedAd::Create(id);
    Adconsent = consent;
    rewardedAd->OnAdLoaded.Add(OnMainThread(this, &AdmobRewarded::HandleAdLoaded));
    rewardedAd->OnAdFailedToLoad.Add(OnMainThread(this, &AdmobRewarded::HandleAdFailedToLoad));
    rewardedAd->OnAdOpening.Add(OnMainThread(this, &AdmobRewarded::HandleAdOpening));
    rewardedAd->OnAdFailedToShow.Add(OnMainThread(this, &AdmobRewarded::HandleAdFailedToShow));
    rewardedAd->OnUserEarnedReward.Add(OnMainThread(this, &AdmobRewarded::HandleUserEarnedReward));
    rewardedAd->OnAdClosed.Add(OnMainThread(this, &AdmobRewarded::HandleAdClosed));
}

void AdmobRewarded::LoadAd() {
    if (rewardedAd) rewardedAd->LoadAd(ConsentRequest(Adconsent));
}

bool AdmobRewarded::isAdLoaded() {
    // The flag alone outlives the video: the library may have let it expire.
    if (_isAdLoaded && !(rewardedAd && rewardedAd->IsLoaded())) {
        _isAdLoaded = false;
        LoadAd();
    }
    return _isAdLoaded;
}

void AdmobRewarded::ShowAd() {
    if (!isAdLoaded()) return;
    rewardDue_ = true;
    rewardedAd->Show();
}

void AdmobRewarded::HandleAdLoaded() {
    const bool fresh = !_isAdLoaded;  // a repeated notification of the same video is not news
    _isAdLoaded = true;
    if (fresh) RaiseLoaded();
    Logs::ShowLog("Admob Rewarded Video Loaded", LogType::Log);
}

void AdmobRewarded::HandleAdFailedToLoad(std::string message) {
    AdDiagnostics::ErrorNow(AdKind::Rewarded, "AdMob: " + message);
    Logs::ShowLog("Admob Rewarded Video fail to load", LogType::Log);
}

void AdmobRewarded::HandleAdOpening() {
    _isAdLoaded = false;  // the video is used by this show
    Logs::ShowLog("Admob Rewarded Video opened", LogType::Log);
}

void AdmobRewarded::HandleAdFailedToShow(std::string message) {
    rewardDue_ = false;
    AdDiagnostics::ErrorNow(AdKind::Rewarded, "AdMob: " + message);
    Logs::ShowLog("Admob Rewarded Video fail to show", LogType::Log);
    if (rewardedAd && !rewardedAd->IsLoaded()) {
        _isAdLoaded = false;
        LoadAd();
    }
}

void AdmobRewarded::HandleUserEarnedReward(sdk::admob::Reward reward) {
    (void)reward;
    if (!rewardDue_) return;
    rewardDue_ = false;
    _isAdLoaded = false;
    RaiseCompleted();
    Logs::ShowLog("Admob Rewarded Video giving reward", LogType::Log);
}

void AdmobRewarded::HandleAdClosed() {
    // The reward may still follow the close, so a show stays due until its reward or the next
    // show; the used video is replaced at once, watched or not.
    _isAdLoaded = false;
    Logs::ShowLog("Admob Rewarded Video Closed", LogType::Log);
    LoadAd();
}

}  // namespace Orvane::Adpater::Admob
