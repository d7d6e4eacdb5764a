/*
 * Defines the one process-wide pair of events that rewarded adapters share, and raises them for
 * the facade.
 */
#include "game/ads/RewardedBase.h"

RewardedBase::AdLoaded RewardedBase::OnAdLoaded;
RewardedBase::AdCompleted RewardedBase::OnAdCompleted;

void RewardedBase::RaiseLoaded() {
    if (OnAdLoaded.Count() > 0) OnAdLoaded.Invoke();
}

void RewardedBase::RaiseCompleted() {
    if (OnAdCompleted.Count() > 0) OnAdCompleted.Invoke();
}
