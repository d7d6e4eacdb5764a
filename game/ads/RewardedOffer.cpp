/*
 * Ties a screen's reward callback to the facade's completion event, which carries no data. Show
 * keeps the callback in a single process-wide slot and then asks the facade for the video;
 * Completed empties that slot and runs what was in it. A completion that finds the slot empty does
 * nothing.
 */
#include "game/ads/RewardedOffer.h"

#include "engine/core/Ref.h"
#include "game/ads/AdGuard.h"
#include "game/ads/AdSequence.h"
#include "game/ads/NetworkInitialization.h"
#include "game/ads/OrvaneAdsMediation.h"
#include "game/ads/RewardedBase.h"

namespace {
struct State {
    std::function<void()> pending;
    engine::Ref<OrvaneAdsMediation> subscribedTo;  // the facade whose completions we follow
};
State& S() {
    static State s;
    return s;
}
void Completed() {
    // The slot is emptied before the callback runs, so a callback that calls Show again keeps its
    // new offer.
    auto reward = std::move(S().pending);
    S().pending = nullptr;
    if (reward) reward();
}
}  // namespace

bool RewardedOffer::Available(int adSceneId) {
    const OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get();
    const AdSequence* settings = AdSequence::Instance();
    if (!AdGuard::InternetReachable() || !facade || !facade->IsInitialized() || !settings || settings->hideAds)
        return false;
    if (adSceneId < 0 || adSceneId >= static_cast<int>(settings->sequence.size())) return false;
    const auto& r = settings->sequence[static_cast<size_t>(adSceneId)].rewarded;
    auto ready = [](OrvaneAdsData::RewardedAdType k) {
        RewardedBase* a = NetworkInitialization::GetAdNetwork<RewardedBase>(k);
        return a && a->isAdLoaded();
    };
    for (const auto k : r.sequence)
        if (ready(k)) return true;
    // The fail-over network counts only after the whole sequence has nothing ready.
    return ready(r.failOver);
}

bool RewardedOffer::Show(int adSceneId, std::function<void()> onRewarded) {
    if (!AdGuard::CanRequest()) return false;
    OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get();
    // Subscribes once per facade; a new facade has its own event and needs the handler again.
    if (S().subscribedTo.Get() != facade) {
        facade->OnRewardedAdCompleted.Add(&Completed);
        S().subscribedTo = facade;
    }
    // Stored before the request, so a completion finds it.
    S().pending = std::move(onRewarded);
    facade->ShowRewardedAd(adSceneId);
    return true;
}

bool RewardedOffer::Pending() { return static_cast<bool>(S().pending); }
void RewardedOffer::Cancel() { S().pending = nullptr; }
