#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

// An on-screen control held by a finger: while held it pushes `value` into its action (a
// steering button holds full lock; released, the action reads nothing from it). A finger that
// slides off lets go, or moves its hold onto a button of the same slide group.
class TouchButton : public Selectable {
    TW_COMPONENT(TouchButton)
public:
    std::string action;
    glm::vec2 value{1, 0};
    int slideGroup = 0;  // 0: none

    bool IsHeld() const { return held_; }

    void PointerDown(glm::vec2 position, const Placement& placement) override;
    void PointerReleased() override;
    bool ReleasesWhenLeft() const override { return true; }
    int SlideGroup() const override { return slideGroup; }
    void OnDisable() override;
    void OnDestroy() override;

protected:
    bool ShowsPressed() const override { return held_; }

private:
    // Names this control to the action table (unique while it lives).
    uint64_t Key() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)); }
    void Let();
    bool held_ = false;
};

}  // namespace engine
