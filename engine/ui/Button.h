#pragma once
#include <SDL2/SDL_keycode.h>

#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/ClickActions.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A clickable widget: a press released over it runs its actions. It also reports being
// held, for on-screen pedals, while a pointer or a bound key or gamepad button holds it.
class Button : public Selectable {
    TW_COMPONENT(Button)
public:
    ClickActions onClick;
    // Keys and gamepad buttons that hold it like a finger would (SDLK_UNKNOWN: none).
    SDL_Keycode holdKey = SDLK_UNKNOWN;
    std::optional<PadButton> holdPadButton;

    // Held now; false whenever it cannot be pressed.
    bool IsHeld() const;
    // Runs the actions as a pointer click would (QA scripts); false, with a warning saying
    // why, when it cannot be clicked now.
    bool Press();
    // Why it cannot be clicked now (inactive, disabled, not interactable), or empty.
    std::string WhyNotClickable() const;

    bool AcceptsFocus() const override { return true; }
    void Click() override;

protected:
    bool ShowsPressed() const override { return IsHeld(); }
};

}  // namespace engine
