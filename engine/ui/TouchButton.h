#pragma once
#include <glm/glm.hpp>

#include "engine/ui/FingerControl.h"

namespace engine {

// An on-screen control held by a finger: while held it pushes `value` into its action (a
// steering button holds full lock; released, the action reads nothing from it). A finger that
// slides off lets go, or moves its hold onto a button of the same slide group.
class TouchButton : public FingerControl {
    TW_COMPONENT(TouchButton)
public:
    glm::vec2 value{1, 0};
    int slideGroup = 0;  // 0: none

    void PointerDown(glm::vec2 position, const Placement& placement) override;
    bool ReleasesWhenLeft() const override { return true; }
    int SlideGroup() const override { return slideGroup; }
};

}  // namespace engine
