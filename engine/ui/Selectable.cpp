/*
 * Works out a widget's state and tints its graphic to match. The state is not stored: CurrentState
 * derives it on each call from the interactable flag, the component's active state and what
 * EventSystem reports, and ApplyTint picks the colour for it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
}

bool Selectable::IsInteractableNow() const { return interactable_ && isActiveAndEnabled(); }

Selectable::State Selectable::CurrentState() const {
    // The order of the tests sets the priority: a widget disabled while held shows as disabled,
    // and a held one under the pointer as pressed.
    if (!IsInteractableNow()) return State::Disabled;
    if (ShowsPressed()) return State::Pressed;
    const EventSystem& events = EventSystem::Get();
    if (events.IsHovered(this) || (events.FocusVisible() && events.Focused() == this)) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* g = Target();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal: g->SetTint(colours.normal); break;
        case State::Highlighted: g->SetTint(colours.highlighted); break;
        case State::Pressed: g->SetTint(colours.pressed); break;
        case State::Disabled: g->SetTint(colours.disabled); break;
    }
}

bool Selectable::HeldByPointer() const { return EventSystem::Get().IsHeldByPointer(this); }

void Selectable::OnDisable() {
    // A switched-off widget leaves its graphic as drawn without it.
    if (Graphic* g = Target()) g->SetTint(glm::vec4(1));
}

Graphic* Selectable::Target() const {
    // An assigned graphic wins over one on the object. The result can be null, so callers test it.
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

}  // namespace engine
