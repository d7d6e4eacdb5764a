/*
 * Turns device state into named actions and writes hint text that names their controls. One shared
 * table holds the bindings, the current value of the on-screen controls and the presses those
 * controls made this frame. A reading looks up the action's bindings, asks Input about keys and
 * pads, then adds the on-screen values, so an action reads zero until it is defined. Hint text
 * takes another path: Expand splits it into parts, replaces the marks through Describe and drops
 * parts that have nothing to name on the device.
 */
#include "engine/input/Actions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace engine {
namespace {

struct OnScreenValue {
    std::string action;
    glm::vec2 value{0};
};

// The transparent std::less<> lets a string_view be looked up without building a std::string.
// `onScreen` is keyed by control id, so one control feeds one action at a time, while several
// controls can feed the same action.
struct Table {
    std::map<std::string, std::vector<ActionBinding>, std::less<>> actions;
    std::map<uint64_t, OnScreenValue> onScreen;
    std::set<std::string, std::less<>> downs;  // actions an on-screen control pressed this frame
    // Starts at 1, so a cache that begins at 0 sees a difference on its first check.
    uint64_t revision = 1;
};

// Built on the first call, so code that runs during static initialisation can already use the
// table.
Table& T() {
    static Table t;
    return t;
}

// The dot takes two bytes in UTF-8, so the separator is four bytes long and Expand must step by
// size(), not by a count of characters.
constexpr std::string_view kSeparator = " \xC2\xB7 ";

// Indexed by the PadButton value stored in a binding, so the order here must match that enum. A
// code outside the table gives an empty name, which Names skips.
std::string_view PadButtonName(int b) {
    static constexpr std::string_view names[] = {"A",  "B",  "X",        "Y",          "Back",       "Start",
                                                 "LB", "RB", "D-pad up", "D-pad down", "D-pad left", "D-pad right"};
    return b >= 0 && b < static_cast<int>(std::size(names)) ? names[b] : std::string_view();
}

// Both axes of a stick share one name, so Names can fold them into a single "left stick".
std::string_view PadAxisName(int a) {
    switch (static_cast<PadAxis>(a)) {
        case PadAxis::LeftX:
        case PadAxis::LeftY: return "left stick";
        case PadAxis::RightX:
        case PadAxis::RightY: return "right stick";
        case PadAxis::LeftTrigger: return "LT";
        case PadAxis::RightTrigger: return "RT";
        default: return {};
    }
}

// The name a key carries on most keyboards, where SDL's differs.
std::string KeyLabel(int key) {
    // An empty label makes Names pass over the binding, so the key still works the action but is
    // not mentioned in a hint.
    switch (key) {
        case SDLK_RETURN: return "Enter";
        case SDLK_ESCAPE: return "Esc";
        case SDLK_AC_BACK: return {};  // a phone's back key, not a keyboard's
        default: return std::string(Input::KeyName(key));
    }
}

// The small tolerance makes directions that differ by rounding alone count as the same.
bool SameDirection(glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 1e-4f; }

// One name per direction the device can push (the first binding of each), in table order.
std::string Names(const std::vector<ActionBinding>& bindings, InputDevice device) {
    std::vector<glm::vec2> seen;
    std::vector<std::string> names;
    for (const ActionBinding& b : bindings) {
        std::string name;
        switch (b.source) {
            case ActionBinding::Source::Key:
                if (device == InputDevice::Keyboard) name = KeyLabel(b.code);
                break;
            case ActionBinding::Source::PadButton:
                if (device == InputDevice::Pad) name = std::string(PadButtonName(b.code));
                break;
            case ActionBinding::Source::PadAxis:
                if (device == InputDevice::Pad) name = std::string(PadAxisName(b.code));
                break;
            case ActionBinding::Source::OnScreen:
                if (device == InputDevice::Touch) name = b.caption;
                break;
        }
        if (name.empty()) continue;
        // A stick covers every direction of its action at once.
        const bool stick = b.source == ActionBinding::Source::PadAxis || b.source == ActionBinding::Source::OnScreen;
        // Marking the opposite direction as well hides later buttons for both ways: after an axis
        // with direction (1, 0), a D-pad left bound to (-1, 0) is skipped. The stick itself is
        // added even when an earlier button already covered its direction.
        if (stick) {
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
            seen.push_back(b.direction);
            seen.push_back(-b.direction);
            continue;
        }
        // W (0, 1), Up (0, 1) and S (0, -1) give "W/S": the second binding for a direction is an
        // alternative and is left out.
        if (std::any_of(seen.begin(), seen.end(), [&](glm::vec2 d) { return SameDirection(d, b.direction); })) continue;
        seen.push_back(b.direction);
        names.push_back(name);
    }
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : "/") + n;
    return out;
}

// One part of a hint with its {name} and {(name)} marks replaced; `empty` tells whether it named
// actions and every one of them described as nothing.
std::string ExpandPart(std::string_view part, InputDevice device, bool& empty) {
    std::string out;
    bool named = false, anyShown = false;
    size_t i = 0;
    while (i < part.size()) {
        const size_t open = part.find('{', i);
        // Without a '{' `close` becomes npos too, so the one test below covers both plain text and
        // an unclosed mark; the rest is then copied as it stands.
        const size_t close = open == std::string_view::npos ? open : part.find('}', open);
        if (close == std::string_view::npos) {
            out.append(part.substr(i));
            break;
        }
        out.append(part.substr(i, open - i));
        std::string_view name = part.substr(open + 1, close - open - 1);
        const bool parenthesised = name.size() >= 2 && name.front() == '(' && name.back() == ')';
        if (parenthesised) name = name.substr(1, name.size() - 2);
        if (!Actions::Defined(name)) {
            out.append(part.substr(open, close - open + 1));  // not ours: left as written
        } else {
            named = true;
            const std::string said = Actions::Describe(name, device);
            anyShown = anyShown || !said.empty();
            // On touch nothing is printed here, but `anyShown` was already set from the caption,
            // so the part itself is kept.
            if (parenthesised) {
                if (device != InputDevice::Touch && !said.empty()) out += "(" + said + ")";
            } else {
                out += said;
            }
        }
        i = close + 1;
    }
    // A part that names no defined action is not empty, so plain text stays on every device.
    empty = named && !anyShown;
    return out;
}

// A mark that expands to nothing leaves the space before it: "Move {(move)}" on touch becomes
// "Move " and then "Move".
std::string TrimEnd(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
    return s;
}

}  // namespace

ActionBinding ActionBinding::Key(SDL_Keycode key, glm::vec2 direction) {
    return {Source::Key, static_cast<int>(key), direction, {}};
}
ActionBinding ActionBinding::Pad(PadButton button, glm::vec2 direction) {
    return {Source::PadButton, static_cast<int>(button), direction, {}};
}
ActionBinding ActionBinding::Axis(PadAxis axis, glm::vec2 direction) {
    return {Source::PadAxis, static_cast<int>(axis), direction, {}};
}
ActionBinding ActionBinding::OnScreen(std::string caption, glm::vec2 direction) {
    return {Source::OnScreen, 0, direction, std::move(caption)};
}

void Actions::Define(const std::string& name, std::vector<ActionBinding> bindings) {
    T().actions[name] = std::move(bindings);
    ++T().revision;
}

// Raises the revision instead of resetting it, so a cache holding an older number still notices
// the change.
void Actions::Clear() {
    T().actions.clear();
    T().onScreen.clear();
    T().downs.clear();
    ++T().revision;
}

bool Actions::Defined(std::string_view name) { return T().actions.count(name) > 0; }

// The pointer leads into the table. Clear ends its life and Define for the same name changes what
// it points to, but defining other actions leaves it valid because map nodes do not move.
const std::vector<ActionBinding>* Actions::Bindings(std::string_view name) {
    const auto it = T().actions.find(name);
    return it == T().actions.end() ? nullptr : &it->second;
}

glm::vec2 Actions::Vector(std::string_view name) {
    const auto* bindings = Bindings(name);
    // Returns before the on-screen values are read, so a control feeding an undefined action has
    // no effect.
    if (!bindings) return glm::vec2(0);
    glm::vec2 v(0);
    for (const ActionBinding& b : *bindings) {
        switch (b.source) {
            case ActionBinding::Source::Key:
                if (Input::GetKey(b.code)) v += b.direction;
                break;
            case ActionBinding::Source::PadButton:
                if (Input::GetPadButton(static_cast<PadButton>(b.code))) v += b.direction;
                break;
            case ActionBinding::Source::PadAxis:
                v += b.direction * Input::GetPadAxis(static_cast<PadAxis>(b.code));
                break;
            case ActionBinding::Source::OnScreen: break;  // the controls push their values below
        }
    }
    for (const auto& [control, on] : T().onScreen)
        if (on.action == name) v += on.value;
    // Clamping first makes two inputs for one direction count once: W plus a stick pushed fully up
    // gives (0, 2), then (0, 1). Scaling then keeps diagonals from being stronger: W plus D gives
    // (1, 1) with length 1.41, then about (0.71, 0.71). Opposite keys cancel to zero.
    v = glm::clamp(v, glm::vec2(-1), glm::vec2(1));
    const float length = glm::length(v);
    return length > 1 ? v / length : v;
}

bool Actions::Held(std::string_view name) { return glm::length(Vector(name)) >= 0.5f; }

// Axis bindings have no went-down edge, so pushing a stick can make an action Held without making
// it Down.
bool Actions::Down(std::string_view name) {
    const auto* bindings = Bindings(name);
    if (!bindings) return false;
    for (const ActionBinding& b : *bindings) {
        if (b.source == ActionBinding::Source::Key && Input::GetKeyDown(b.code)) return true;
        if (b.source == ActionBinding::Source::PadButton && Input::GetPadButtonDown(static_cast<PadButton>(b.code)))
            return true;
    }
    return T().downs.count(name) > 0;
}

void Actions::SetOnScreen(std::string_view name, uint64_t control, glm::vec2 value) {
    Table& t = T();
    if (value == glm::vec2(0)) {
        t.onScreen.erase(control);
        return;
    }
    auto it = t.onScreen.find(control);
    // Worked out before the entry is overwritten, because it needs the old value. Going from 0.3
    // to 0.7 is a press, from 0.7 to 0.9 is not, and a control that moves to another action counts
    // as newly pressed.
    const bool pressed = it == t.onScreen.end() || it->second.action != name || glm::length(it->second.value) < 0.5f;
    if (pressed && glm::length(value) >= 0.5f) t.downs.emplace(name);
    t.onScreen[control] = OnScreenValue{std::string(name), value};
}

void Actions::ReleaseOnScreen(uint64_t control) { T().onScreen.erase(control); }
void Actions::ReleaseAllOnScreen() { T().onScreen.clear(); }

std::string Actions::Describe(std::string_view name, InputDevice device) {
    const auto* bindings = Bindings(name);
    return bindings ? Names(*bindings, device) : std::string();
}

std::string Actions::Expand(std::string_view text, InputDevice device) {
    std::string out;
    size_t from = 0;
    bool first = true;
    // After the last part `from` lies past the end by the separator's length, which stops the
    // loop.
    while (from <= text.size()) {
        size_t at = text.find(kSeparator, from);
        if (at == std::string_view::npos) at = text.size();
        bool empty = false;
        const std::string part = ExpandPart(text.substr(from, at - from), device, empty);
        if (!empty) {
            // The separator goes in front of a kept part, not behind it, so a dropped part at the
            // start, middle or end leaves no stray dot.
            if (!first) out += kSeparator;
            out += part;
            first = false;
        }
        from = at + kSeparator.size();
    }
    return TrimEnd(std::move(out));
}

uint64_t Actions::Revision() { return T().revision; }

// Clears the edges but not the held values. A press reported after one poll therefore stays
// visible to Down until the next poll.
void Actions::NewFrame() { T().downs.clear(); }

}  // namespace engine
