#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The guidance arrow on the object "Arrow": points at the current crop's target.
class DirectionArrow : public engine::Behaviour {
    TW_COMPONENT(DirectionArrow)

public:
    engine::Ref<engine::GameObject> target;                     // what the arrow points at now
    std::vector<engine::Ref<engine::GameObject>> targetsAreas;  // 0-4 field areas, 5-9 storage points, by crop

    // Aims at the crop's field area and shows its two markers.
    void Start() override;
    // Turns the forward axis towards the target, world up kept.
    void Update() override;

    // The arrow of the scene object "Arrow" (a configuration fault when missing).
    static DirectionArrow& OfScene();
    // The crop group of a level for the arrow's targets, or -1 outside 0..24.
    static int CropOf(int level);
};
