#pragma once
#include <string>
#include "engine/ui/ClickActions.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A clickable widget: a press released over it runs its actions. It also reports being
// held, for on-screen pedals, while a pointer holds it or its hold action is held.
class Button : public Selectable {
    TW_COMPONENT(Button)
public:
    ClickActions onClick;
    // The action whose keys and gamepad buttons hold it like a finger would (empty: none).
    std::string holdAction;
    // A pointer that slides off lets go of it without a click (pedals): a finger that leaves
    // every control holds nothing.
    bool releaseWhenLeft = false;

    // Held now; false whenever it cannot be pressed.
    bool IsHeld() const;
    // Runs the actions as a pointer click would (QA scripts); false, with a warning saying
    // why, when it cannot be clicked now.
    bool Press();
    // Why it cannot be clicked now (inactive, disabled, not interactable), or empty.
    std::string WhyNotClickable() const;

    bool AcceptsFocus() const override { return true; }
    bool ReleasesWhenLeft() const override { return releaseWhenLeft; }
    void Click() override;

protected:
    bool ShowsPressed() const override { return IsHeld(); }
};

}  // namespace engine
