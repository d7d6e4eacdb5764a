#include "game/ads/adapters/AudienceNetworkRewarded.h"

#include "game/ads/AdDiagnostics.h"
#include "game/ads/Logs.h"
#include "game/ads/adapters/AudienceOwner.h"
#include "game/ads/adapters/OnMainThread.h"

namespace Orvane::Adpater::AudienceNetwork {

void AudienceNetworkRewarded::Initialize(const std::string& id, const std::string& appId,
                                         NetworkType::Consent consent) {
    (void)appId;
    (void)consent;  // this network takes no consent value
    if (!sdk::audience::AudienceNetworkAds::IsInitialized()) sdk::audience::AudienceNetworkAds::Initialize();
    rewardedVideoAd = sdk::audience::RewardedVideoAd::Create(id);
    rewardedVideoAd->Register(FacadeObject());
    rewardedVideoAd->RewardedVideoAdDidLoad = OnMainThread(this, &AudienceNetworkRewarded::HandleDidLoad);
    rewardedVideoAd->RewardedVideoAdDidFailWithError = OnMainThread(this,
                                                                    &AudienceNetworkRewarded::HandleDidFailWithError);
    rewardedVideoAd->RewardedVideoAdWillLogImpression = OnMainThread(this,
                                                                     &AudienceNetworkRewarded::HandleWillLogImpression);
    rewardedVideoAd->RewardedVideoAdDidClick = OnMainThread(this, &AudienceNetworkRewarded::HandleDidClick);
    rewardedVideoAd->RewardedVideoAdDidSucceed = OnMainThread(this, &AudienceNetworkRewarded::HandleDidSucceed);
    rewardedVideoAd->RewardedVideoAdDidFail = OnMainThread(this, &AudienceNetworkRewarded::HandleDidFail);
    rewardedVideoAd->RewardedVideoAdDidClose = OnMainThread(this, &AudienceNetworkRewarded::HandleDidClose);
}

void AudienceNetworkRewarded::LoadAd() {
    // A start that failed is tried again.
    if (!sdk::audience::AudienceNetworkAds::IsInitialized() && !sdk::audience::AudienceNetworkAds::IsInitializing())
        sdk::audience::AudienceNetworkAds::Initialize();
    if (rewardedVideoAd) rewardedVideoAd->LoadAd();
}

bool AudienceNetworkRewarded::isAdLoaded() {
    // The flag alone outlives the video: the library may have let it expire.
    if (_isAdLoaded && !(rewardedVideoAd && rewardedVideoAd->IsValid())) {
        _isAdLoaded = false;
        LoadAd();
    }
    return _isAdLoaded;
}

void AudienceNetworkRewarded::ShowAd() {
    if (!isAdLoaded()) return;
    rewardDue_ = true;
    rewardedVideoAd->Show();
}

void AudienceNetworkRewarded::HandleDidLoad() {
    const bool fresh = !_isAdLoaded;  // a repeated notification of the same video is not news
    _isAdLoaded = true;
    if (fresh) RaiseLoaded();
    Logs::ShowLog("Audience Network Rewarded Video Loaded", LogType::Log);
}

void AudienceNetworkRewarded::HandleDidFailWithError(std::string message) {
    AdDiagnostics::ErrorNow(AdKind::Rewarded, "Audience Network: " + message);
    Logs::ShowLog("Audience Network Rewarded Video fail to load with error: " + message, LogType::Log);
}

void AudienceNetworkRewarded::HandleWillLogImpression() {
    _isAdLoaded = false;  // the video is used by this show
    Logs::ShowLog("Audience Network Rewarded Video log impression", LogType::Log);
}
void AudienceNetworkRewarded::HandleDidClick() {
    Logs::ShowLog("Audience Network Rewarded Video ad clicked", LogType::Log);
}
// The server's confirmation that the video was watched to the end is what pays, whether it
// comes before the close or after it; a video closed early is confirmed as failed.
void AudienceNetworkRewarded::HandleDidSucceed() {
    Logs::ShowLog("Audience Network Rewarded Video Succeed S2S", LogType::Log);
    if (!rewardDue_) return;
    rewardDue_ = false;
    RaiseCompleted();
}

void AudienceNetworkRewarded::HandleDidFail() {
    rewardDue_ = false;
    Logs::ShowLog("Audience Network Rewarded Video ad failed to finish S2S", LogType::Log);
}

void AudienceNetworkRewarded::HandleDidClose() {
    _isAdLoaded = false;
    Logs::ShowLog("Audience Network Rewarded Video Closed", LogType::Log);
    LoadAd();
}

}  // namespace Orvane::Adpater::AudienceNetwork
