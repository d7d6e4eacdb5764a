/*
 * Tracks one rewarded placement with two flags: one says a video is ready, the other that a show
 * may still pay out. Library notifications pass through OnMainThread to the Handle methods, which
 * change the flags. ShowAd arms the reward, and HandleFinish pays it at most once per show and
 * requests the next video. Initialize must run first, since it sets the placement id that the rest
 * compares against.
 */
#include "game/ads/adapters/ZorvikRewarded.h"

#include "game/ads/AdDiagnostics.h"
#include "game/ads/Logs.h"
#include "game/ads/NetworkInitialization.h"
#include "game/ads/adapters/OnMainThread.h"
#include "game/ads/adapters/ZorvikConsent.h"

namespace Orvane::Adpater::ZorvikAds {

void ZorvikRewarded::Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) {
    (void)id;
    sdk::zorvik::Advertisement::AddListener(this);
    InitializeLibrary(appId, consent);
    appId_ = appId;
    consent_ = consent;
    placementID = SettingsPlacement(NetworkInitialization::rewardedVideoID);
}

void ZorvikRewarded::LoadAd() {
    InitializeLibrary(appId_, consent_);  // a start that failed is tried again
    sdk::zorvik::Advertisement::Load(placementID);
}

bool ZorvikRewarded::isAdLoaded() {
    // The flag alone outlives the video: the network may have used it (a skip) or let it expire.
    if (_isAdLoaded && !sdk::zorvik::Advertisement::IsReady(placementID)) {
        // Cleared before loading, so the next ready notification counts as fresh and raises the
        // loaded event again.
        _isAdLoaded = false;
        LoadAd();
    }
    return _isAdLoaded;
}

void ZorvikRewarded::ShowAd() {
    if (!isAdLoaded()) return;
    // Set before Show, because a finish that finds it unset is ignored and grants nothing.
    rewardDue_ = true;
    sdk::zorvik::Advertisement::Show(placementID);
}

void ZorvikRewarded::OnReady(const std::string& placementId) {
    OnMainThread(this, &ZorvikRewarded::HandleReady)(placementId);
}
void ZorvikRewarded::OnError(const std::string& message) { OnMainThread(this, &ZorvikRewarded::HandleError)(message); }
void ZorvikRewarded::OnStart(const std::string& placementId) { (void)placementId; }
void ZorvikRewarded::OnFinish(const std::string& placementId, sdk::zorvik::ShowResult result) {
    OnMainThread(this, &ZorvikRewarded::HandleFinish)(placementId, result);
}

void ZorvikRewarded::HandleReady(std::string placementId) {
    if (placementId != placementID) return;
    const bool fresh = !_isAdLoaded;  // a repeated notification of the same video is not news
    _isAdLoaded = true;
    if (fresh) RaiseLoaded();
    Logs::ShowLog("ZorvikAds Rewarded Ad Available", LogType::Log);
}

void ZorvikRewarded::HandleError(std::string message) {
    // The message carries no placement id, so an error leaves both flags as they are.
    AdDiagnostics::ErrorNow(AdKind::Rewarded, "Zorvik Ads: " + message);
    Logs::ShowLog("ZorvikAds Rewarded Ad Error: " + message, LogType::Log);
}

void ZorvikRewarded::HandleFinish(std::string placementId, sdk::zorvik::ShowResult result) {
    using R = sdk::zorvik::ShowResult;
    const bool own = placementId == placementID;
    if (result == R::Finished) {
        if (!own || !rewardDue_) return;
        // The flags are settled and the next load requested before RaiseCompleted, so whoever
        // reacts to the reward sees this show as closed.
        rewardDue_ = false;
        _isAdLoaded = false;
        LoadAd();
        RaiseCompleted();
        Logs::ShowLog("ZorvikAds Rewarded Ad Completed", LogType::Log);
        return;
    }
    Logs::ShowLog(result == R::Skipped ? "ZorvikAds Rewarded Ad Skipped" : "ZorvikAds Rewarded Ad Failed to Complete",
                  LogType::Log);
    if (!own) return;
    rewardDue_ = false;
    // A skipped video is used up as much as a watched one: ready again only with the next.
    _isAdLoaded = sdk::zorvik::Advertisement::IsReady(placementID);
    // When the library still reports a video ready, it is kept and no load is requested.
    if (!_isAdLoaded) LoadAd();
}

}  // namespace Orvane::Adpater::ZorvikAds
