#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

// An on-screen control that a finger holds and that feeds an action of the table (Actions):
// it owns its hold, and lets go of the action whenever the finger lifts or slides off, the
// control is switched off or it is destroyed, so no action stays pushed by a finger gone.
class FingerControl : public Selectable {
public:
    std::string action;

    bool IsHeld() const { return held_; }

    void PointerReleased() override { Let(); }
    void OnDisable() override;
    void OnDestroy() override { Let(); }
    const char* ClassName() const override { return "FingerControl"; }

protected:
    bool ShowsPressed() const override { return held_; }
    // A finger holds the control now; it pushes nothing until Push.
    void Grab();
    // Pushes a reading into the action (zero releases it, the hold stays).
    void Push(glm::vec2 value);
    // What a control shows or keeps besides the hold goes back to rest here.
    virtual void Released() {}

private:
    // Names this control to the action table (unique while it lives).
    uint64_t Key() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)); }
    void Let();
    bool held_ = false;
};

}  // namespace engine
