/*
 * Answers the bot's questions about the running game: which objects are active, where a control
 * can be pressed, what a label says and what a body touches. Lookups by plain name or tag share an
 * index built at most once per frame, while paths are searched in the scenes directly. The queries
 * for buttons, controls and text find their object through Shown first, then check its components.
 */
#include "app/autoplay/WorldView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFrame.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/UIScreen.h"

namespace tillwick::autoplay {

const std::string& WorldView::SceneName() const { return engine_.ActiveScene().name(); }

uint64_t WorldView::SceneSerial() const { return engine_.ActiveScene().serial(); }

// The index holds plain pointers, so results are meant for the current frame and should not be
// kept. An object activated after the frame's first lookup is not found by name or tag until the
// next frame.
const WorldView::Index& WorldView::Current() const {
    // One look at the whole screen per frame; the objects do not change while the bot thinks.
    if (index_.frame == engine::Time::FrameCount()) return index_;
    index_.frame = engine::Time::FrameCount();
    index_.byName.clear();
    index_.byTag.clear();
    // The active scene is listed first, so its object comes ahead of one with the same name in the
    // kept scene.
    for (engine::Scene* s : {&engine_.ActiveScene(), &engine_.KeptScene()})
        for (const auto& o : s->Objects()) {
            if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
            index_.byName[o->name].push_back(o.get());
            if (!o->tag.empty()) index_.byTag[o->tag].push_back(o.get());
        }
    return index_;
}

engine::GameObject* WorldView::Shown(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') == std::string_view::npos) {
        const auto& named = Current().byName;
        const auto it = named.find(nameOrPath);
        // A list exists only once an object has been added to it, so front() always has an element
        // here.
        return it == named.end() ? nullptr : it->second.front();
    }
    // FindAll's results are filtered here because the index, which leaves out destroyed and
    // inactive objects, plays no part in a path search.
    for (engine::Scene* s : {&engine_.ActiveScene(), &engine_.KeptScene()})
        for (engine::GameObject* o : s->FindAll(nameOrPath))
            if (!o->IsDestroyed() && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<engine::GameObject*> WorldView::AllNamed(std::string_view name) const {
    const auto& named = Current().byName;
    const auto it = named.find(name);
    return it == named.end() ? std::vector<engine::GameObject*>{} : it->second;
}

std::vector<engine::GameObject*> WorldView::AllTagged(std::string_view tag) const {
    const auto& tagged = Current().byTag;
    const auto it = tagged.find(tag);
    return it == tagged.end() ? std::vector<engine::GameObject*>{} : it->second;
}

// Gives the middle of the button's rectangle, so corners at (100, 40) and (300, 100) give (200,
// 70). There is no point when the button is missing, not interactable or covered at its middle, so
// a caller does not press something else instead.
std::optional<glm::vec2> WorldView::ButtonPoint(std::string_view nameOrPath) const {
    engine::GameObject* o = Shown(nameOrPath);
    if (!o) return std::nullopt;
    auto* button = o->GetComponent<engine::Button>();
    auto* rect = o->GetComponent<engine::RectTransform>();
    if (!button || !rect || !button->IsInteractableNow()) return std::nullopt;
    const engine::Rect r = rect->ScreenRect().Normalised();
    const glm::vec2 centre = (r.min + r.max) * 0.5f;
    // A person presses what is on top at that point.
    if (engine::UIRaycast::ButtonAt(centre) != button) return std::nullopt;
    return centre;
}

// Works like ButtonPoint but accepts any Selectable, and hit-tests against a UI frame built for
// the current screen size.
std::optional<glm::vec2> WorldView::ControlPoint(std::string_view nameOrPath) const {
    engine::GameObject* o = Shown(nameOrPath);
    if (!o) return std::nullopt;
    auto* widget = o->GetComponent<engine::Selectable>();
    auto* rect = o->GetComponent<engine::RectTransform>();
    if (!widget || !rect || !widget->IsInteractableNow()) return std::nullopt;
    const engine::Rect r = rect->ScreenRect().Normalised();
    if (r.Empty()) return std::nullopt;  // shrunk away (the on-foot controls while driving)
    const glm::vec2 centre = (r.min + r.max) * 0.5f;
    if (engine::UIRaycast::SelectableAt(engine::UIFrame::Build(engine::UIScreen::Size()), centre) != widget)
        return std::nullopt;
    return centre;
}

// A label with empty text still returns a string; nothing means that no active object or no Text
// component was found.
std::optional<std::string> WorldView::TextOf(std::string_view nameOrPath) const {
    engine::GameObject* o = Shown(nameOrPath);
    if (!o) return std::nullopt;
    auto* text = o->GetComponent<engine::Text>();
    if (!text) return std::nullopt;
    return text->text;
}

bool WorldView::Touches(const engine::GameObject& body, std::string_view otherName) const {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (!world) return false;
    auto movesWithBody = [&body](const engine::Collider& c) {
        // An attached rigidbody settles the matter: a part with its own rigidbody does not count
        // as the body, even when parented under it. Only colliders without one are traced up
        // through their parents.
        if (const engine::Rigidbody* rb = c.attachedRigidbody()) return &rb->gameObject() == &body;
        for (const engine::GameObject* at = &c.gameObject(); at; at = at->transform().Parent())
            if (at == &body) return true;
        return false;
    };
    // Either collider of a pair may belong to the body, so both orders are tried. The name is
    // compared with the other collider's own object, not with its parents.
    for (const auto& [a, b] : world->TouchingSolids())
        if ((movesWithBody(*a) && b->gameObject().name == otherName) ||
            (movesWithBody(*b) && a->gameObject().name == otherName))
            return true;
    return false;
}

bool WorldView::LooksWorked(const engine::GameObject& patch) {
    auto* look = patch.GetComponent<engine::MeshRenderer>();
    return look && look->enabled();
}

// Drops the vertical part and rescales to unit length, so a forward of (0.6, 0.8, 0) gives (1, 0).
// An object facing straight up or down has no ground direction and gets (0, 1), which also avoids
// dividing by zero.
glm::vec2 WorldView::Heading(const engine::GameObject& o) {
    const glm::vec3 f = o.transform().Forward();
    const glm::vec2 h(f.x, f.z);
    const float n = glm::length(h);
    return n > 1e-6f ? h / n : glm::vec2(0, 1);
}

}  // namespace tillwick::autoplay
