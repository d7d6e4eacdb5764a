/*
 * Finds the widget under a point by reading a UIFrame from its last node to its first, so what is
 * drawn on top is tested first. The search ends at an interactable widget or at a graphic that
 * blocks the pointer.
 */
#include "engine/ui/UIRaycast.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScreen.h"

namespace engine {
namespace {

Selectable* InteractableOn(const GameObject& o) {
    for (Selectable* s : o.GetComponents<Selectable>())
        if (s->IsInteractableNow()) return s;
    return nullptr;
}

bool BlocksPointer(const GameObject& o) {
    for (const Graphic* g : o.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) return true;
    return false;
}

// The widget a blocking graphic belongs to: the nearest one on it or above it.
Selectable* OwnerOf(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->transform().Parent()) {
        const auto all = p->GetComponents<Selectable>();
        // The nearest enabled widget decides alone: if it is not interactable the answer is null,
        // so a press on a greyed-out button does not reach a widget that encloses it.
        for (Selectable* s : all)
            if (s->enabled()) return s->IsInteractableNow() ? s : nullptr;
    }
    return nullptr;
}

}  // namespace

Selectable* UIRaycast::SelectableAt(const UIFrame& frame, glm::vec2 point) {
    for (size_t i = frame.nodes.size(); i-- > 0;) {
        const UINode& n = frame.nodes[i];
        // The clip test keeps parts hidden by a mask from being pressed.
        if (!n.placement.screen.Contains(point) || !n.clip.Contains(point)) continue;
        if (Selectable* s = InteractableOn(*n.object)) return s;
        // Returns even when the owner is null, so a plain panel shields the widgets beneath it.
        if (BlocksPointer(*n.object)) return OwnerOf(*n.object);
    }
    return nullptr;
}

Button* UIRaycast::ButtonAt(glm::vec2 point) {
    // A topmost widget of another kind gives null; no button below it is looked for.
    return dynamic_cast<Button*>(SelectableAt(UIFrame::Build(UIScreen::Size()), point));
}

}  // namespace engine
