#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"

namespace engine {

// The tint a selectable puts on its graphic in each state.
struct ColourTints {
    glm::vec4 normal{1, 1, 1, 1};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// A widget that pointers, keys and gamepads act on: buttons, sliders, scrollbars.
class Selectable : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    ColourTints colours;
    // The graphic that shows the state; unset: the first graphic on the same object.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Active in the hierarchy, enabled and interactable: it can take presses now.
    bool IsInteractableNow() const;
    State CurrentState() const;
    // Puts the current state's tint on the target graphic (the UI does this every frame).
    void ApplyTint();
    // Whether keyboard and gamepad focus can rest on it.
    virtual bool AcceptsFocus() const { return false; }
    // A pointer holds it now.
    bool HeldByPointer() const;

    // Called by the event system.
    virtual void PointerDown(glm::vec2 position, const Placement& placement) { (void)position, (void)placement; }
    virtual void PointerDrag(glm::vec2 position, const Placement& placement) { (void)position, (void)placement; }
    // A press released over it, or the submit key on it while focused.
    virtual void Click() {}
    // The pointer holding it let go, slid off or was dropped (after PointerDown, always once).
    virtual void PointerReleased() {}
    // A pointer sliding off it lets go rather than keeping hold.
    virtual bool ReleasesWhenLeft() const { return false; }
    // Non-zero: a pointer sliding off it onto a widget of the same group moves its hold there.
    virtual int SlideGroup() const { return 0; }

    void OnDisable() override;
    const char* ClassName() const override { return "Selectable"; }

protected:
    // Whether it shows as pressed (a pointer, key or gamepad button holds it).
    virtual bool ShowsPressed() const { return HeldByPointer(); }

private:
    Graphic* Target() const;
    bool interactable_ = true;
};

}  // namespace engine
