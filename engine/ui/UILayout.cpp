/*
 * Computes placements from the top down: Root maps canvas units to pixels, and each Child call
 * derives its mapping from its parent's. Nothing is cached, so Locate rebuilds the chain from the
 * canvas on each call, and ParentRect relies on Locate.
 */
#include "engine/ui/UILayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIScreen.h"

namespace engine {

Placement UILayout::Root(const Canvas& canvas, glm::vec2 screen) {
    const float factor = canvas.ScaleFactor(screen);
    Placement p;
    // Dividing by the factor makes the rectangle cover the screen exactly once scaled: 1280x720 at
    // factor 2 is 640x360 units.
    p.local = {glm::vec2(0), screen / factor};
    p.scale = glm::vec2(factor);
    p.screen = {glm::vec2(0), screen};
    return p;
}

Placement UILayout::Child(const Placement& parent, const GameObject& child) {
    const auto* rt = child.GetComponent<RectTransform>();
    Placement p;
    p.local = rt ? rt->Place(parent.local) : parent.local;
    if (const auto* safe = child.GetComponent<SafeArea>();
        safe && safe->enabled() && parent.scale.x != 0 && parent.scale.y != 0) {
        // The usable area is in pixels, so it is mapped back through the parent's origin and
        // scale, which is why a zero scale is excluded above. It replaces the rectangle from
        // Place; normalising puts the corners in order when the parent's scale is negative.
        const Rect usable = UIScreen::UsableArea();
        p.local =
            Rect{(usable.min - parent.origin) / parent.scale, (usable.max - parent.origin) / parent.scale}.Normalised();
    }
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    const glm::vec2 s(child.transform().LocalScale());
    const glm::vec2 pivotPoint = p.local.min + pivot * p.local.Size();
    // Shifts the origin so that scaling leaves the pivot where it was on screen. With parent
    // origin 0 and scale 2, a pivot at 100 and s = 0.5, origin becomes 100 and scale 1, so the
    // pivot still maps to pixel 200.
    p.origin = parent.origin + parent.scale * pivotPoint * (glm::vec2(1) - s);
    p.scale = parent.scale * s;
    p.screen = Rect{p.origin + p.scale * p.local.min, p.origin + p.scale * p.local.max}.Normalised();
    return p;
}

std::optional<Placement> UILayout::Locate(const GameObject& object) {
    std::vector<const GameObject*> chain;
    size_t rootAt = 0;
    const Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->transform().Parent()) {
        chain.push_back(o);
        // Later matches overwrite earlier ones, so the outermost enabled canvas wins.
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            root = c;
            rootAt = chain.size() - 1;
        }
    }
    if (!root) return std::nullopt;
    Placement p = Root(*root, UIScreen::Size());
    // Goes from the canvas's child down to the object. When the object is the canvas itself,
    // rootAt is 0 and the root placement is returned as it is.
    for (size_t i = rootAt; i-- > 0;) p = Child(p, *chain[i]);
    return p;
}

std::optional<Rect> UILayout::ParentRect(const GameObject& object) {
    const GameObject* parent = object.transform().Parent();
    if (!parent) return std::nullopt;
    const auto p = Locate(*parent);
    if (!p) return std::nullopt;
    return p->local;
}

}  // namespace engine
