#include "game/ads/adapters/AudienceNetworkRewarded.h"

#include "game/ads/AdDiagnostics.h"
#include "game/ads/Logs.h"
#include "game/ads/adapters/AudienceOwner.h"
#include "game/ads/adapters/OnMainThread.h"

namespace Orvane::Adpater::AudienceNetwork {

void AudienceNetworkRewarded::Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) {
    (void)appId;
    (void)consent;  // this network takes no consent value
    if (!sdk::audience::AudienceNetworkAds::IsInitialized()) sdk::audience::AudienceNetworkAds::Initialize();
    rewardedVideoAd = sdk::audience::RewardedVideoAd::Create(id);
    rewardedVideoAd->Register(FacadeObject());
    rewardedVideoAd->RewardedVideoAdDidLoad = OnMainThread(this, &AudienceNetworkRewarded::HandleDidLoad);
    rewardedVideoAd->RewardedVideoAdDidFailWithError = OnMainThread(this, &AudienceNetworkRewarded::HandleDidFailWithError);
    rewardedVideoAd->RewardedVideoAdWillLogImpression = OnMainThread(this, &AudienceNetworkRewarded::HandleWillLogImpression);
    rewardedVideoAd->RewardedVideoAdDidClick = OnMainThread(this, &AudienceNetworkRewarded::HandleDidClick);
    rewardedVideoAd->RewardedVideoAdDidSucceed = OnMainThread(this, &AudienceNetworkRewarded::HandleDidSucceed);
    rewardedVideoAd->RewardedVideoAdDidFail = OnMainThread(this, &AudienceNetworkRewarded::HandleDidFail);
    rewardedVideoAd->RewardedVideoAdDidClose = OnMainThread(this, &AudienceNetworkRewarded::HandleDidClose);
}

void AudienceNetworkRewarded::LoadAd() {
    if (rewardedVideoAd) rewardedVideoAd->LoadAd();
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
    Logs::ShowLog("Audience Network Rewarded Video log impression", LogType::Log);
}
void AudienceNetworkRewarded::HandleDidClick() { Logs::ShowLog("Audience Network Rewarded Video ad clicked", LogType::Log); }
void AudienceNetworkRewarded::HandleDidSucceed() {
    Logs::ShowLog("Audience Network Rewarded Video Succeed S2S", LogType::Log);
}
void AudienceNetworkRewarded::HandleDidFail() {
    Logs::ShowLog("Audience Network Rewarded Video ad failed to finish S2S", LogType::Log);
}

void AudienceNetworkRewarded::HandleDidClose() {
    if (!rewardDue_) return;
    rewardDue_ = false;
    _isAdLoaded = false;
    RaiseCompleted();
    Logs::ShowLog("Audience Network Rewarded Video Closed", LogType::Log);
}

}  // namespace Orvane::Adpater::AudienceNetwork
