#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/FingerControl.h"

namespace engine {

class RectTransform;

// A stick that appears where the thumb lands inside its own rectangle (its zone) and follows
// the thumb's drag: x to the right, y up the screen, length at most 1. Inside the dead zone it
// reads nothing; at the drag radius and beyond, full. It pushes the reading into its action.
class TouchStick : public FingerControl {
    TW_COMPONENT(TouchStick)
public:
    float radius = 90;        // canvas units of drag for a full push
    float deadZone = 0.15f;   // share of the radius that reads nothing
    Ref<RectTransform> base;  // drawn where the thumb landed; shrunk away while no thumb is down
    Ref<RectTransform> knob;  // drawn under the thumb, at most the radius from the base

    glm::vec2 Value() const { return value_; }

    void PointerDown(glm::vec2 position, const Placement& placement) override;
    void PointerDrag(glm::vec2 position, const Placement& placement) override;

protected:
    void Released() override;

private:
    void Show(bool shown);
    // Screen pixels into the units the base and knob are placed in (the zone's top-left origin).
    static glm::vec2 ToZone(glm::vec2 screen, const Placement& placement);

    glm::vec2 origin_{0};  // where the thumb landed, in zone units
    glm::vec2 value_{0};
};

}  // namespace engine
