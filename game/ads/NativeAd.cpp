#include "game/ads/NativeAd.h"

#include "game/ads/OrvaneAdsMediation.h"

void NativeAd::OnEnable() { ShowNativeAd(); }
void NativeAd::OnDisable() { HideNativeAd(); }

void NativeAd::ShowNativeAd() {
    if (engine::GameObject* panel = RegisterObject.Get()) panel->SetActive(false);
    // Without a facade (a scene opened without the splash) the panel simply stays hidden.
    if (OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get())
        facade->ShowNativeAd(SequenceID, RegisterObject.Get(), adIcon.Get(), adChoices.Get(), adHeadline.Get(),
                             adCallToAction.Get());
}

void NativeAd::HideNativeAd() {
    if (OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get()) facade->HideNativeAd();
}
