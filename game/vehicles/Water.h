#pragma once
#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
}

// Makes a water surface flow by scrolling its main texture with the game clock.
class Water : public engine::Behaviour {
    TW_COMPONENT(Water)

public:
    float scrollSpeed = 0.2f;                // texture offset gained per second of game time, both axes
    engine::Ref<engine::MeshRenderer> rend;  // the renderer of this object, taken at start

    // The renderer on this object.
    std::vector<engine::FieldProblem> Missing() const override;
    // Takes the object's renderer.
    void Start() override;
    // Sets the main texture's offset from the game clock (not accumulated, never wrapped).
    void Update() override;
};
