#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

// The farm's light and air: sets the scene-wide render settings while its scene lives and
// puts the defaults back when the scene goes, so other scenes keep their own look.
class FarmAtmosphere : public engine::Behaviour {
    TW_COMPONENT(FarmAtmosphere)

public:
    engine::RenderSettings settings;  // what the farm looks like

    void Awake() override;
    void OnDestroy() override;
};
