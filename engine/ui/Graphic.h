#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Overlay.h"
#include "engine/ui/UILayout.h"

namespace engine {

// What a graphic is drawn into: its placement, the clip rectangle and the quad list.
struct DrawContext {
    const Placement& placement;
    Rect clip;
    std::vector<OverlayQuad>& out;
};

// Anything drawn on a canvas: a colour, a button's tint on top of it, and whether it
// stops pointer presses from reaching what lies below.
class Graphic : public Component {
public:
    glm::vec4 colour{1};
    // A press on it goes to the button it belongs to (itself or an ancestor) or, when there
    // is none, nowhere: modal panels set this to shield what lies behind them.
    bool raycastTarget = false;

    // Appends this graphic's quads.
    virtual void Draw(const DrawContext& context) = 0;

    // The colour with the owning button's state tint applied.
    glm::vec4 DrawColour() const { return colour * tint_; }
    // Set by buttons as their state changes.
    void SetTint(glm::vec4 tint) { tint_ = tint; }
    glm::vec4 Tint() const { return tint_; }

    const char* ClassName() const override { return "Graphic"; }

protected:
    // A quad over the rectangle with the clip applied; skipped when nothing would show.
    static void Emit(const DrawContext& context, OverlayQuad quad);

private:
    glm::vec4 tint_{1};
};

}  // namespace engine
