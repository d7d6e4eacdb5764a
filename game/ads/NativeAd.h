#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

// Shows a native ad in its widgets while its object is enabled; the panel stays hidden until
// the ad has arrived.
class NativeAd : public engine::Behaviour {
    TW_COMPONENT(NativeAd)

public:
    // The ad scene id whose native entry is used.
    int SequenceID = 0;
    // The panel that holds the ad.
    engine::Ref<engine::GameObject> RegisterObject;
    engine::Ref<engine::RawImage> adIcon;
    engine::Ref<engine::RawImage> adChoices;
    engine::Ref<engine::Text> adHeadline;
    engine::Ref<engine::Text> adCallToAction;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowNativeAd();
    void HideNativeAd();
};
