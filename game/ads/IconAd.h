#pragma once
#include "engine/core/Component.h"

// Shows the house icon ad on its own object each time the object is enabled, on every visit
// of its panel. The object needs an image and a screen rectangle; the facade gives it a
// button that opens the link.
class IconAd : public engine::Behaviour {
    TW_COMPONENT(IconAd)

public:
    // The ad scene id whose icon entry decides whether and at what size the icon shows.
    int SequenceIndex = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowIconAd();
    void HideIconAd();
};
