/*
 * Initialises the facade before calling LoadAds, which loads nothing until that is done; without a
 * facade or internet, both are skipped.
 */
#include "game/ads/OrvaneAds.h"

#include "game/ads/AdGuard.h"
#include "game/ads/OrvaneAdsMediation.h"

void OrvaneAds::Start() {
    OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get();
    if (!facade || !AdGuard::InternetReachable()) return;  // no retry: the mediation stays uninitialised
    facade->Initialize();
    facade->LoadAds();
}
