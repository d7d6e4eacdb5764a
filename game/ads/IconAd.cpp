#include "game/ads/IconAd.h"

#include "engine/core/GameObject.h"
#include "game/ads/OrvaneAdsMediation.h"

// Without a facade (a scene opened without the splash) the icon is left as it is.
void IconAd::OnEnable() { ShowIconAd(); }
void IconAd::OnDisable() { HideIconAd(); }

void IconAd::ShowIconAd() {
    if (OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get()) facade->ShowIconAd(&gameObject(), SequenceIndex);
}

void IconAd::HideIconAd() {
    if (OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get()) facade->HideIconAd(&gameObject());
}
