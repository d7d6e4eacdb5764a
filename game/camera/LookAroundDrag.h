#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

// Looking about while driving: a drag (a finger, or the mouse with its button held) that starts
// on an empty part of the screen swings the driving camera on its object round the rig; let
// go, the view springs back behind. A drag that starts on a control is that control's.
class LookAroundDrag : public engine::Behaviour {
    TW_COMPONENT(LookAroundDrag)

public:
    float degreesPerScreen = 240;  // a drag across the whole width swings the view this far

    void Update() override;
    void OnDisable() override;

    // Whether a drag is swinging the view now.
    bool Dragging() const { return dragging_; }

private:
    void Release();

    bool dragging_ = false;
    int64_t pointer_ = 0;
    glm::vec2 last_{0};
};
