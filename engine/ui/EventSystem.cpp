/*
 * Runs widget input once a frame and adds the canvases' quads to the overlay. UIEvents builds a
 * frame of laid-out nodes, hands it to the pointers first and to keys and pad second, then
 * refreshes tints. Both input paths meet in SetFocus: a press focuses without the ring, a key step
 * with it. Pointer handling may replace the frame after a click, so navigation has to follow it
 * and use the same object. Drawing builds a frame of its own for each layer and shares only the
 * focus state with input.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/UIScreen.h"

namespace engine {
namespace {

constexpr float kStickPress = 0.5f;  // a stick pushed past this counts as one step

// Null when the frame has no node for the widget's object; callers then skip the pointer call.
const Placement* PlacementOf(const UIFrame& frame, const Selectable& s) {
    const UINode* n = frame.NodeOf(&s.gameObject());
    return n ? &n->placement : nullptr;
}

// Buttons the keyboard can reach: interactable, on screen and not covered where a finger would press them.
std::vector<std::pair<Selectable*, Rect>> Focusable(const UIFrame& frame, glm::vec2 screen) {
    std::vector<std::pair<Selectable*, Rect>> out;
    const Rect onScreen{glm::vec2(0), screen};
    for (const UINode& n : frame.nodes) {
        // The probe point is the centre of the part that shows, not of the whole rectangle: a
        // button from x 0 to 100 clipped to 0 to 40 is tested at 20. The list still receives the
        // unclipped rectangle, so navigation compares full positions.
        const Rect visible = n.placement.screen.Intersect(n.clip).Intersect(onScreen);
        if (visible.Empty()) continue;
        for (Selectable* s : n.object->GetComponents<Selectable>())
            if (s->AcceptsFocus() && s->IsInteractableNow() && UIRaycast::SelectableAt(frame, visible.Center()) == s)
                out.emplace_back(s, n.placement.screen);
    }
    return out;
}

bool SubmitDown() {
    return Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER) || Input::GetKeyDown(SDLK_SPACE) ||
           Input::GetPadButtonDown(PadButton::A);
}

}  // namespace

EventSystem& EventSystem::Get() {
    static EventSystem system;
    return system;
}

void EventSystem::Attached(Engine&) { Overlays::Add(this); }

void EventSystem::Detached(Engine&) {
    Overlays::Remove(this);
    Reset();
}

void EventSystem::SetFocus(Selectable* s, bool visible) {
    // A widget that does not accept focus clears the current one, just as null does.
    focused_ = s && s->AcceptsFocus() ? s : nullptr;
    focusVisible_ = visible && focused_;
}

bool EventSystem::IsHeldByPointer(const Selectable* s) const {
    if (!s) return false;
    for (const auto& [pointer, target] : pressed_)
        if (target.Get() == s) return true;
    return false;
}

bool EventSystem::IsHovered(const Selectable* s) const { return s && hovered_.Get() == s; }

void EventSystem::Reset() {
    ReleaseAll();
    hovered_.Reset();
    focused_.Reset();
    focusVisible_ = false;
    lastStick_ = glm::vec2(0);
}

// Unlike Reset this keeps lastStick_, so a stick still pushed across the switch is not taken for a
// new step in the new scene.
void EventSystem::SceneSwitched(Scene&) {
    ReleaseAll();
    hovered_.Reset();
    focused_.Reset();
    focusVisible_ = false;
}

void EventSystem::UIEvents() {
    // The platform may have resized the screen directly: fingers map onto its new size.
    Input::SetScreenSize(UIScreen::Size());
    UIFrame frame = UIFrame::Build(UIScreen::Size());
    HandlePointers(frame);
    Navigate(frame);
    // Tints come last, once this frame's holds, hover and focus are settled.
    for (const UINode& n : frame.nodes)
        for (Selectable* s : n.object->GetComponents<Selectable>()) s->ApplyTint();
}

void EventSystem::ReleaseAll() {
    // The map is emptied before any widget is told, so a callback that asks IsHeldByPointer gets
    // false and one that changes pressed_ cannot upset this loop.
    auto held = std::move(pressed_);
    pressed_.clear();
    for (auto& [pointer, target] : held)
        if (Selectable* s = target.Get()) s->PointerReleased();
}

void EventSystem::Release(int64_t pointer) {
    const auto it = pressed_.find(pointer);
    if (it == pressed_.end()) return;
    Selectable* s = it->second.Get();
    // Erased before the callback, so the widget no longer counts as held by this pointer while it
    // reacts.
    pressed_.erase(it);
    if (s) s->PointerReleased();
}

void EventSystem::HandlePointers(UIFrame& frame) {
    // A widget switched off while held lets go without a click.
    for (auto it = pressed_.begin(); it != pressed_.end();) {
        Selectable* s = it->second.Get();
        if (s && s->IsInteractableNow()) {
            ++it;
            continue;
        }
        it = pressed_.erase(it);
        if (s) s->PointerReleased();
    }

    const auto& events = Input::PointerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        const PointerEvent& e = events[i];
        switch (e.kind) {
            case PointerEvent::Kind::Down: {
                Selectable* s = UIRaycast::SelectableAt(frame, e.position);
                if (!s) break;
                // The hold is recorded before PointerDown, so the widget already counts as held
                // inside that call.
                pressed_[e.pointer] = s;
                // Focus moves here with the ring hidden; the first navigation key then reveals it
                // on this widget instead of moving on.
                if (s->AcceptsFocus()) SetFocus(s, false);
                if (const Placement* p = PlacementOf(frame, *s)) s->PointerDown(e.position, *p);
                break;
            }
            case PointerEvent::Kind::Move: {
                const auto it = pressed_.find(e.pointer);
                if (it == pressed_.end()) break;
                Selectable* s = it->second.Get();
                // Only widgets that release when left, or that belong to a slide group, are
                // checked against what lies under the pointer. Others keep the hold and go on
                // receiving drags wherever the pointer goes.
                if (s && (s->ReleasesWhenLeft() || s->SlideGroup() != 0)) {
                    Selectable* under = UIRaycast::SelectableAt(frame, e.position);
                    if (under != s) {
                        // This erases the map entry, so the iterator is dead from here on. If the
                        // pointer has not slid onto a partner in the same non-zero group, it holds
                        // nothing until its next press.
                        Release(e.pointer);
                        // Onto its partner (one steering button to the other): the hold moves there.
                        if (under && s->SlideGroup() != 0 && under->SlideGroup() == s->SlideGroup()) {
                            pressed_[e.pointer] = under;
                            if (const Placement* p = PlacementOf(frame, *under)) under->PointerDown(e.position, *p);
                        }
                        break;
                    }
                }
                if (const Placement* p = s ? PlacementOf(frame, *s) : nullptr) s->PointerDrag(e.position, *p);
                break;
            }
            case PointerEvent::Kind::Up: {
                const auto it = pressed_.find(e.pointer);
                if (it == pressed_.end()) break;
                Selectable* s = it->second.Get();
                pressed_.erase(it);
                if (s) s->PointerReleased();
                // The release has been sent whatever happens next; a click also needs the widget
                // to be interactable after that callback and still topmost where the pointer
                // lifted.
                if (!s || !s->IsInteractableNow() || UIRaycast::SelectableAt(frame, e.position) != s) break;
                s->Click();
                // The click may have switched panels: later presses of this frame see the new layout.
                if (i + 1 < events.size()) frame = UIFrame::Build(UIScreen::Size());
                break;
            }
        }
    }

    // A pointer whose release never came (the window lost focus, the input was reset) holds nothing.
    for (auto it = pressed_.begin(); it != pressed_.end();) {
        // Swept after the events, so a pointer lifted this frame has had its Up handled above,
        // click included, before its hold could be dropped here.
        if (Input::PointerHeld(it->first)) {
            ++it;
            continue;
        }
        Selectable* s = it->second.Get();
        it = pressed_.erase(it);
        if (s) s->PointerReleased();
    }

    // With no mouse present hover is cleared, not left on the last widget.
    hovered_ = Input::MousePresent() ? UIRaycast::SelectableAt(frame, Input::MousePosition()) : nullptr;
}

void EventSystem::Navigate(const UIFrame& frame) {
    // With the focus dropped, the next navigation key starts again from the first widget in
    // reading order.
    if (Selectable* f = focused_.Get(); f && !f->IsInteractableNow()) focused_.Reset();

    const bool shift = Input::GetKey(SDLK_LSHIFT) || Input::GetKey(SDLK_RSHIFT);
    int tab = 0;
    if (Input::GetKeyDown(SDLK_TAB)) tab = shift ? -1 : 1;
    glm::vec2 dir(0);
    // Each match overwrites the one before, so there are no diagonals: left and right in one frame
    // give right, and a vertical key beats a horizontal one. The stick is read last and beats them
    // all.
    if (Input::GetKeyDown(SDLK_LEFT) || Input::GetPadButtonDown(PadButton::DPadLeft)) dir = {-1, 0};
    if (Input::GetKeyDown(SDLK_RIGHT) || Input::GetPadButtonDown(PadButton::DPadRight)) dir = {1, 0};
    if (Input::GetKeyDown(SDLK_UP) || Input::GetPadButtonDown(PadButton::DPadUp)) dir = {0, -1};
    if (Input::GetKeyDown(SDLK_DOWN) || Input::GetPadButtonDown(PadButton::DPadDown)) dir = {0, 1};
    const glm::vec2 stick(Input::GetPadAxis(PadAxis::LeftX), Input::GetPadAxis(PadAxis::LeftY));
    // A step needs the axis to cross the threshold since the last call: 0.3 then 0.6 moves once,
    // 0.6 then 0.8 does nothing, and it must fall below 0.5 before it can step again. If both axes
    // cross together, the vertical one wins.
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(stick[axis]) >= kStickPress && std::abs(lastStick_[axis]) < kStickPress) {
            dir = glm::vec2(0);
            dir[axis] = stick[axis] > 0 ? 1.0f : -1.0f;
        }
    lastStick_ = stick;

    if (tab != 0 || dir != glm::vec2(0)) MoveFocus(frame, dir, tab);
    // Submitting comes after the move, so an arrow and Enter in the same frame click the newly
    // focused widget. While the ring is hidden nothing is clicked.
    if (SubmitDown() && FocusVisible()) focused_->Click();
}

void EventSystem::MoveFocus(const UIFrame& frame, glm::vec2 direction, int tabStep) {
    const auto candidates = Focusable(frame, UIScreen::Size());
    if (candidates.empty()) return;
    std::vector<Rect> rects;
    int current = -1;
    // Candidates and rectangles share their indices, so whatever Navigation returns can be used on
    // either list.
    for (size_t i = 0; i < candidates.size(); ++i) {
        rects.push_back(candidates[i].second);
        if (candidates[i].first == focused_.Get()) current = static_cast<int>(i);
    }
    const std::vector<int> order = Navigation::ReadingOrder(rects);
    // Used when no candidate has the focus, whichever key was pressed. The list is not empty here
    // because of the early return above.
    int next = order.front();
    if (current >= 0 && !focusVisible_) {
        next = current;  // the first key press shows where the focus is before moving it
    } else if (current >= 0 && tabStep != 0) {
        const int at = static_cast<int>(std::find(order.begin(), order.end(), current) - order.begin());
        const int n = static_cast<int>(order.size());
        // The remainder keeps its sign in C++, hence the added n: from place 0 of 4, a step of -1
        // gives -1, then 3, and wraps to the last.
        next = order[((at + tabStep) % n + n) % n];
    } else if (current >= 0) {
        const int found = Navigation::InDirection(rects, current, direction);
        // Directions do not wrap as Tab does: with nothing that way the focus stays put.
        next = found >= 0 ? found : current;
    }
    SetFocus(candidates[next].first, true);
}

void EventSystem::EmitFocusRing(const Rect& r, std::vector<OverlayQuad>& out) const {
    const float t = focusThickness;
    const Rect outer{r.min - glm::vec2(t), r.max + glm::vec2(t)};
    // Top and bottom take the full outer width and the sides fit between them, so no corner is
    // drawn twice, which would show with a translucent colour. Around a 100 by 40 widget at
    // thickness 3 they are 106 by 3 and 3 by 40.
    const Rect sides[] = {
        {outer.min, {outer.max.x, r.min.y}},
        {{outer.min.x, r.max.y}, outer.max},
        {{outer.min.x, r.min.y}, {r.min.x, r.max.y}},
        {{r.max.x, r.min.y}, {outer.max.x, r.max.y}},
    };
    for (const Rect& s : sides) {
        OverlayQuad q;
        q.min = s.min;
        q.max = s.max;
        q.colour = focusColour;
        out.push_back(q);
    }
}

void EventSystem::CollectOverlay(OverlayLayer layer, glm::vec2 screenSize, std::vector<OverlayQuad>& out) {
    const UIFrame frame = UIFrame::Build(screenSize, layer);
    // Null while the ring is hidden, so no node below matches and no ring is emitted.
    const Selectable* focus = FocusVisible() ? focused_.Get() : nullptr;
    for (const UICanvasEntry& c : frame.canvases) {
        const UINode* focusNode = nullptr;
        for (size_t i = c.first; i < c.end; ++i) {
            const UINode& n = frame.nodes[i];
            for (Selectable* s : n.object->GetComponents<Selectable>()) {
                // Runs before this node's graphics draw, since DrawColour multiplies in the tint.
                s->ApplyTint();
                if (s == focus) focusNode = &n;
            }
            const DrawContext context{n.placement, n.clip, out};
            for (Graphic* g : n.object->GetComponents<Graphic>())
                if (g->enabled()) Engine::Guard(g, "Draw", [&] { g->Draw(context); });
        }
        // Drawn over the whole canvas so no sibling hides it.
        if (focusNode) EmitFocusRing(focusNode->placement.screen, out);
    }
}

namespace {
// A fresh run starts with no holds, hover or focus.
[[maybe_unused]] const bool kEventSystemReset = ResetRegistry::Register("EventSystem",
                                                                        [] { EventSystem::Get().Reset(); });
}  // namespace

}  // namespace engine
