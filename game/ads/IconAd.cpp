#include "game/ads/IconAd.h"

#include "engine/core/GameObject.h"
#include "game/ads/OrvaneAdsMediation.h"

// Without a facade (a scene opened without the splash) the icon is left as it is.
void IconAd::OnEnable() { ShowIconAd(); }

void IconAd::OnDisable() {
    // When the panel around the icon is left, the icon goes with it. Deactivating the icon's own
    // object then would keep it off on every later visit: its enable step would never run again.
    if (!gameObject().activeSelf()) HideIconAd();
}

void IconAd::ShowIconAd() {
    if (OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get())
        facade->ShowIconAd(&gameObject(), SequenceIndex);
}

void IconAd::HideIconAd() {
    if (OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get()) facade->HideIconAd(&gameObject());
}
