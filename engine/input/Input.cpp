/*
 * Collects raw device events and turns them into a per-frame picture of keys, mouse, pads and
 * fingers. HandleEvent and the Simulate methods translate their input into queued records, and
 * Feed queues records that already have that form. PollInput then clears the edges of the previous
 * frame and applies the queue in order, so a queued event has no effect on readings before the
 * next poll. The getters read the one shared State, which keeps what is held apart from what
 * changed this frame. Poll once per frame: a second poll wipes the down and up edges of the first.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/input/Actions.h"

namespace engine {
namespace {

// The enum's Count entry sizes the arrays below, so PadButton and PadAxis values can index them
// directly.
constexpr int kButtons = static_cast<int>(PadButton::Count);
constexpr int kAxes = static_cast<int>(PadAxis::Count);
constexpr int kMouseButtons = 3;
// Negative, so it cannot equal the instance id or device index of a real pad, which SDL counts
// from 0.
constexpr SDL_JoystickID kSimulatedPad = -2;

// One raw happening, kept until the next PollInput applies it.
using Queued = RawInputEvent;

// An entry can exist without being connected: a simulated button press creates one through pads[],
// and it works the button but does not raise PadCount.
struct Pad {
    SDL_GameController* handle = nullptr;  // null for the simulated pad
    bool connected = false;                // counts for AnyPadConnected
    std::array<bool, kButtons> held{};
    std::array<float, kAxes> axes{};
};

struct State {
    std::vector<Queued> queue;
    std::unordered_set<SDL_Keycode> keys, keysDown, keysUp;
    std::map<SDL_JoystickID, Pad> pads;
    // Held, down and up are merged over the pads; the separate readings stay in `pads`. The down
    // and up arrays last until the next PollInput.
    std::array<bool, kButtons> padHeld{}, padDown{}, padUp{};
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    glm::vec2 mouse{0};
    bool mouseSeen = false;
    std::unordered_set<int64_t> fingers;
    std::vector<PointerEvent> pointerEvents;
    // Turns SDL's 0..1 finger coordinates into pixels; this size is used until SetScreenSize gives
    // another.
    glm::vec2 screen{1280, 720};
    float deadZone = Input::kDefaultDeadZone;
    std::function<void(const RawInputEvent&)> tap;
    bool liveBlocked = false;
    InputDevice last = InputDevice::Keyboard;
    bool mouseAsTouch = false;
    // How many events of each kind were applied, indexed by RawInputEvent::Kind.
    std::array<uint64_t, 10> counts{};
};

State& S() {
    static State s;
    return s;
}

// Returns -1 for a button the engine has no name for; HandleEvent drops those, because Apply uses
// the code as an array index.
int PadButtonFromSdl(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(PadButton::A);
        case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(PadButton::B);
        case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(PadButton::X);
        case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(PadButton::Y);
        case SDL_CONTROLLER_BUTTON_BACK: return static_cast<int>(PadButton::Back);
        case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(PadButton::Start);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return static_cast<int>(PadButton::LeftShoulder);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return static_cast<int>(PadButton::RightShoulder);
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return static_cast<int>(PadButton::DPadUp);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return static_cast<int>(PadButton::DPadDown);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return static_cast<int>(PadButton::DPadLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return static_cast<int>(PadButton::DPadRight);
        default: return -1;
    }
}

int PadAxisFromSdl(int a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return static_cast<int>(PadAxis::LeftX);
        case SDL_CONTROLLER_AXIS_LEFTY: return static_cast<int>(PadAxis::LeftY);
        case SDL_CONTROLLER_AXIS_RIGHTX: return static_cast<int>(PadAxis::RightX);
        case SDL_CONTROLLER_AXIS_RIGHTY: return static_cast<int>(PadAxis::RightY);
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return static_cast<int>(PadAxis::LeftTrigger);
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return static_cast<int>(PadAxis::RightTrigger);
        default: return -1;
    }
}

// Triggers run from 0 to 1 and get no dead zone in GetPadAxis, unlike the sticks.
bool IsTrigger(int axis) {
    return axis == static_cast<int>(PadAxis::LeftTrigger) || axis == static_cast<int>(PadAxis::RightTrigger);
}

// SDL numbers mouse buttons 1 left, 2 middle, 3 right.
int MouseButtonFromSdl(int b) {
    // The engine's own order is 0 left, 1 right, 2 middle, so the right and middle buttons cannot
    // be mapped by subtracting one.
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Skips the live-input block, which lets Feed drive the game while Push drops real and simulated
// events.
void PushFed(Queued q) { S().queue.push_back(q); }
void Push(Queued q) {
    if (!S().liveBlocked) PushFed(q);
}

// The combined held state of a button over all pads, with edges when it changes.
void RecombinePadButton(int b) {
    State& s = S();
    bool any = false;
    // With A held on two pads, letting go on one leaves `any` true, so there is no up edge until
    // the second pad releases it too.
    for (const auto& [id, pad] : s.pads) any = any || pad.held[b];
    if (any && !s.padHeld[b]) s.padDown[b] = true;
    if (!any && s.padHeld[b]) s.padUp[b] = true;
    s.padHeld[b] = any;
}

void ReleasePad(SDL_JoystickID id) {
    State& s = S();
    auto it = s.pads.find(id);
    if (it == s.pads.end()) return;
    if (it->second.handle) SDL_GameControllerClose(it->second.handle);
    // Erase first, then recombine: the lost pad's buttons must no longer count, and buttons that
    // it alone held then get their up edge.
    s.pads.erase(it);
    for (int b = 0; b < kButtons; ++b) RecombinePadButton(b);
}

void OpenPad(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        Log::Warning("gamepad plugged in but SDL's game-controller subsystem is not started");
        return;
    }
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::Warning(std::string("gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // The device index can shift as pads come and go, so pads are keyed by the instance id, which
    // is also what later button, axis and removal events carry.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    Pad& pad = S().pads[id];
    if (pad.handle) {  // SDL reports pads present at start-up again; keep the first handle
        // SDL counts opens of the same controller, so this close gives back the extra open and
        // leaves the first handle working.
        SDL_GameControllerClose(gc);
        return;
    }
    pad.handle = gc;
    pad.connected = true;
    const char* name = SDL_GameControllerName(gc);
    Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

// Events are kept in arrival order, so a down, a move and an up within one frame can all be read
// back.
void ApplyPointer(PointerEvent::Kind kind, int64_t id, glm::vec2 position) {
    S().pointerEvents.push_back(PointerEvent{kind, id, position});
}

// Forgets what is held without making up edges or pointer Up events. A real release that arrives
// later finds nothing held and makes no edge either. Pads stay open and connected.
void ClearHeld() {
    State& s = S();
    s.keys.clear();
    s.padHeld = {};
    for (auto& [id, pad] : s.pads) {
        pad.held = {};
        pad.axes = {};
    }
    s.mouseHeld = {};
    s.fingers.clear();
    Actions::ReleaseAllOnScreen();
}

// Which device a happening shows the player is using; a stick resting near its centre shows nothing.
void NoteDevice(const Queued& q) {
    State& s = S();
    switch (q.kind) {
        case Queued::Kind::Key:
            if (q.down) s.last = InputDevice::Keyboard;
            break;
        case Queued::Kind::MouseButton:
            if (q.down) s.last = InputDevice::Keyboard;
            break;
        case Queued::Kind::PadButton:
            if (q.down) s.last = InputDevice::Pad;
            break;
        case Queued::Kind::PadAxis:
            // The threshold is at least 0.3 even when the dead zone is smaller: with a dead zone
            // of 0.2, a reading of 0.25 still moves the axis but does not change the device.
            if (std::fabs(q.value) > std::max(s.deadZone, 0.3f)) s.last = InputDevice::Pad;
            break;
        case Queued::Kind::Touch:
            if (q.down) s.last = InputDevice::Touch;
            break;
        default: break;
    }
}

void Apply(const Queued& q) {
    State& s = S();
    const auto kind = static_cast<size_t>(q.kind);
    if (kind < s.counts.size()) ++s.counts[kind];
    NoteDevice(q);
    switch (q.kind) {
        case Queued::Kind::Key:
            if (q.down) {
                // insert().second is true only for a key that was not held, so a repeated down
                // makes no second edge. A press and release in one batch leaves both edges set and
                // the key not held, so a quick tap is still seen.
                if (s.keys.insert(q.code).second) s.keysDown.insert(q.code);
            } else if (s.keys.erase(q.code)) {
                s.keysUp.insert(q.code);
            }
            break;
        case Queued::Kind::PadButton: {
            // operator[] adds the pad when it is unknown, which is how simulated presses work
            // without a simulated connection.
            Pad& pad = s.pads[static_cast<SDL_JoystickID>(q.id)];
            pad.held[q.code] = q.down;
            RecombinePadButton(q.code);
            break;
        }
        case Queued::Kind::PadAxis: s.pads[static_cast<SDL_JoystickID>(q.id)].axes[q.code] = q.value; break;
        case Queued::Kind::PadAdded:
            // For a real pad the id is a device index to open; the simulated pad has no SDL
            // device, so it is just marked as connected.
            if (q.id == kSimulatedPad)
                s.pads[kSimulatedPad].connected = true;
            else
                OpenPad(static_cast<int>(q.id));
            break;
        case Queued::Kind::PadRemoved:
            if (s.pads.count(static_cast<SDL_JoystickID>(q.id))) Log::Info("gamepad disconnected");
            ReleasePad(static_cast<SDL_JoystickID>(q.id));
            break;
        case Queued::Kind::MouseMove:
            s.mouse = q.position;
            s.mouseSeen = true;
            // A mouse moving with the left button up makes no pointer event, so pointer events
            // describe presses and drags but not hovering.
            if (s.mouseHeld[0]) ApplyPointer(PointerEvent::Kind::Move, Input::kMousePointer, q.position);
            break;
        case Queued::Kind::MouseButton:
            s.mouse = q.position;
            s.mouseSeen = true;
            // Edges come from comparing with the old held state, so mouseHeld is written after
            // both branches. The left button alone also acts as a pointer.
            if (q.down && !s.mouseHeld[q.code]) {
                s.mouseDown[q.code] = true;
                if (q.code == 0) ApplyPointer(PointerEvent::Kind::Down, Input::kMousePointer, q.position);
            } else if (!q.down && s.mouseHeld[q.code]) {
                s.mouseUp[q.code] = true;
                if (q.code == 0) ApplyPointer(PointerEvent::Kind::Up, Input::kMousePointer, q.position);
            }
            s.mouseHeld[q.code] = q.down;
            break;
        case Queued::Kind::Touch:
            // The finger set pairs the events: a second down for the same finger is ignored, and
            // so is an up for one that is not down, such as after a Reset.
            if (q.down && s.fingers.insert(q.id).second)
                ApplyPointer(PointerEvent::Kind::Down, q.id, q.position);
            else if (!q.down && s.fingers.erase(q.id))
                ApplyPointer(PointerEvent::Kind::Up, q.id, q.position);
            break;
        case Queued::Kind::TouchMove:
            // A move counts while its finger is down, so a drag interrupted by ClearHeld stays
            // silent until the next touch.
            if (s.fingers.count(q.id)) ApplyPointer(PointerEvent::Kind::Move, q.id, q.position);
            break;
        case Queued::Kind::Reset: ClearHeld(); break;
    }
}

}  // namespace

Input& Input::Get() {
    static Input input;
    return input;
}

bool Input::GetKey(SDL_Keycode key) { return S().keys.count(key) > 0; }
bool Input::GetKeyDown(SDL_Keycode key) { return S().keysDown.count(key) > 0; }
bool Input::GetKeyUp(SDL_Keycode key) { return S().keysUp.count(key) > 0; }
bool Input::GetPadButton(PadButton b) { return S().padHeld[static_cast<int>(b)]; }
bool Input::GetPadButtonDown(PadButton b) { return S().padDown[static_cast<int>(b)]; }
bool Input::GetPadButtonUp(PadButton b) { return S().padUp[static_cast<int>(b)]; }

float Input::GetPadAxis(PadAxis a) {
    const int i = static_cast<int>(a);
    float best = 0;
    // The strongest push wins over all pads and keeps its sign: -0.6 on one and 0.4 on another
    // gives -0.6.
    for (const auto& [id, pad] : S().pads)
        if (std::fabs(pad.axes[i]) > std::fabs(best)) best = pad.axes[i];
    if (IsTrigger(i)) return std::clamp(best, 0.0f, 1.0f);
    best = std::clamp(best, -1.0f, 1.0f);
    const float dz = S().deadZone;
    const float size = std::fabs(best);
    if (size < dz || dz >= 1.0f) return 0;
    // Rescales what lies beyond the dead zone so the reading starts at 0 instead of jumping. With
    // a dead zone of 0.2, -0.6 becomes -(0.6 - 0.2) / 0.8 = -0.5, and a full push still gives 1.
    return std::copysign((size - dz) / (1.0f - dz), best);
}

bool Input::AnyPadConnected() { return PadCount() > 0; }
int Input::PadCount() {
    int n = 0;
    for (const auto& [id, pad] : S().pads) n += pad.connected;
    return n;
}

bool Input::BackKeyDown() {
    return GetKeyDown(SDLK_ESCAPE) || GetKeyDown(SDLK_AC_BACK) || GetPadButtonDown(PadButton::B) ||
           GetPadButtonDown(PadButton::Back);
}

// Clears the same four edges that BackKeyDown tests, so later readers this frame, Actions::Down
// included, do not react to the same press. The keys still read as held.
void Input::ConsumeBackKey() {
    State& s = S();
    s.keysDown.erase(SDLK_ESCAPE);
    s.keysDown.erase(SDLK_AC_BACK);
    s.padDown[static_cast<int>(PadButton::B)] = false;
    s.padDown[static_cast<int>(PadButton::Back)] = false;
}

// The upper limit of 0.99 keeps the divisor in GetPadAxis above zero.
void Input::SetDeadZone(float deadZone) { S().deadZone = std::clamp(deadZone, 0.0f, 0.99f); }

glm::vec2 Input::MousePosition() { return S().mouse; }
// Turns true with the first mouse event applied and stays so until Reset. Mouse events converted
// to touches do not count.
bool Input::MousePresent() { return S().mouseSeen; }
bool Input::GetMouseButton(int button) { return button >= 0 && button < kMouseButtons && S().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < kMouseButtons && S().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < kMouseButtons && S().mouseUp[button]; }
const std::vector<PointerEvent>& Input::PointerEvents() { return S().pointerEvents; }
void Input::SetScreenSize(glm::vec2 size) {
    // A zero or negative size is ignored and the last good one kept; a zero size would put every
    // touch at the origin.
    if (size.x > 0 && size.y > 0) S().screen = size;
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;  // auto-repeat is not a new press
            // The braces fill kind, code, down, value, position and id in that order; fields left
            // out keep their defaults.
            Push({Queued::Kind::Key, e.key.keysym.sym, e.type == SDL_KEYDOWN});
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int b = PadButtonFromSdl(e.cbutton.button);
            if (b >= 0) Push({Queued::Kind::PadButton, b, e.type == SDL_CONTROLLERBUTTONDOWN, 0, {}, e.cbutton.which});
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int a = PadAxisFromSdl(e.caxis.axis);
            // SDL's axis range is -32768 to 32767, so the lowest value divides to slightly below
            // -1 and the clamp brings it back.
            const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (a >= 0) Push({Queued::Kind::PadAxis, a, false, v, {}, e.caxis.which});
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:  // `which` is a device index here
            Push({Queued::Kind::PadAdded, 0, true, 0, {}, e.cdevice.which});
            return;
        case SDL_CONTROLLERDEVICEREMOVED:  // and an instance id here
            Push({Queued::Kind::PadRemoved, 0, false, 0, {}, e.cdevice.which});
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers come as touches
            if (S().mouseAsTouch) {
                // A finger cannot hover, so mouse motion becomes a touch move just while the left
                // button is down.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    Push({Queued::Kind::TouchMove, 0, true, 0, glm::vec2(e.motion.x, e.motion.y), Input::kMouseFinger});
                return;
            }
            Push({Queued::Kind::MouseMove, 0, false, 0, glm::vec2(e.motion.x, e.motion.y)});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            if (S().mouseAsTouch) {
                if (e.button.button == SDL_BUTTON_LEFT)
                    Push({Queued::Kind::Touch, 0, e.type == SDL_MOUSEBUTTONDOWN, 0, glm::vec2(e.button.x, e.button.y),
                          Input::kMouseFinger});
                return;
            }
            // Extra buttons such as the side ones map to -1 and are not queued.
            const int b = MouseButtonFromSdl(e.button.button);
            if (b >= 0)
                Push({Queued::Kind::MouseButton, b, e.type == SDL_MOUSEBUTTONDOWN, 0,
                      glm::vec2(e.button.x, e.button.y)});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window: (0.5, 0.5) on a 1280 by 720
            // screen becomes (640, 360), the same pixel space as the mouse.
            const glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * S().screen;
            if (e.type == SDL_FINGERMOTION)
                Push({Queued::Kind::TouchMove, 0, true, 0, p, e.tfinger.fingerId});
            else
                Push({Queued::Kind::Touch, 0, e.type == SDL_FINGERDOWN, 0, p, e.tfinger.fingerId});
            return;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window has focus never arrive: forget them.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Push({Queued::Kind::Reset});
            return;
        default: return;
    }
}

// Simulated input takes the same queue as real input, so it shows up at the next PollInput and is
// dropped while live input is blocked.
void Input::SimulateKey(SDL_Keycode key, bool down) { Push({Queued::Kind::Key, key, down}); }
void Input::SimulatePadButton(PadButton b, bool down) {
    Push({Queued::Kind::PadButton, static_cast<int>(b), down, 0, {}, kSimulatedPad});
}
void Input::SimulatePadAxis(PadAxis a, float value) {
    Push({Queued::Kind::PadAxis, static_cast<int>(a), false, value, {}, kSimulatedPad});
}
void Input::SimulateMouse(glm::vec2 position, int button, bool down) {
    // The button is used as an array index when applied, so a bad one is reported and rejected
    // before it reaches the queue.
    if (button < 0 || button >= kMouseButtons) {
        Log::Error("simulated mouse button " + std::to_string(button) + " does not exist (0 left, 1 right, 2 middle)");
        return;
    }
    Push({Queued::Kind::MouseButton, button, down, 0, position});
}
void Input::SimulateMouseMove(glm::vec2 position) { Push({Queued::Kind::MouseMove, 0, false, 0, position}); }
void Input::SimulateTouch(int64_t finger, glm::vec2 position, bool down) {
    Push({Queued::Kind::Touch, 0, down, 0, position, finger});
}
void Input::SimulateTouchMove(int64_t finger, glm::vec2 position) {
    Push({Queued::Kind::TouchMove, 0, true, 0, position, finger});
}
void Input::SimulatePadConnected(bool connected) {
    Push({connected ? Queued::Kind::PadAdded : Queued::Kind::PadRemoved, 0, connected, 0, {}, kSimulatedPad});
}

// Returns held state, edges, queue and counts to their starting values. The dead zone, screen
// size, tap, live-input block and mouse-as-touch setting are kept.
void Input::Reset() {
    State& s = S();
    s.queue.clear();
    ClearHeld();
    s.keysDown.clear();
    s.keysUp.clear();
    s.padDown = {};
    s.padUp = {};
    s.mouseDown = {};
    s.mouseUp = {};
    s.pointerEvents.clear();
    // The simulated pad has no SDL handle to close, and ClearHeld has already emptied the merged
    // buttons. Real pads keep their entries, because those own the open handles.
    s.pads.erase(kSimulatedPad);
    s.mouseSeen = false;
    s.last = InputDevice::Keyboard;
    s.counts = {};
}

bool Input::PointerHeld(int64_t pointer) {
    // The mouse pointer follows the left button; other ids are looked up as fingers.
    return pointer == kMousePointer ? S().mouseHeld[0] : S().fingers.count(pointer) > 0;
}
InputDevice Input::LastDevice() { return S().last; }
void Input::SetMouseAsTouch(bool on) { S().mouseAsTouch = on; }
const std::array<uint64_t, 10>& Input::AppliedCounts() { return S().counts; }

SDL_Keycode Input::KeyFromName(std::string_view name) {
    // A few everyday names that SDL spells differently.
    static const std::pair<std::string_view, std::string_view> aliases[] = {
        {"enter", "Return"},           {"esc", "Escape"},  {"shift", "Left Shift"}, {"ctrl", "Left Ctrl"},
        {"alt", "Left Alt"},           {"del", "Delete"},  {"spacebar", "Space"},   {"leftshift", "Left Shift"},
        {"rightshift", "Right Shift"}, {"pgup", "PageUp"}, {"pgdn", "PageDown"}};
    std::string lower(name);
    // Lower case is used for the alias test alone: "Enter" matches "enter" and becomes "Return",
    // while a name without an alias goes to SDL as it was given.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string sdlName(name);
    for (const auto& [alias, real] : aliases)
        if (lower == alias) sdlName = real;
    if (sdlName.empty()) return SDLK_UNKNOWN;
    // SDL needs a null-terminated string, which a string_view does not promise, hence the
    // std::string copy. A name that SDL does not know gives SDLK_UNKNOWN.
    return SDL_GetKeyFromName(sdlName.c_str());
}

// The view points at text owned by SDL that a later SDL_GetKeyName call may overwrite, so copy it
// to keep it.
std::string_view Input::KeyName(SDL_Keycode key) { return SDL_GetKeyName(key); }

void Input::PollInput() {
    State& s = S();
    // Edges are cleared before the batch is applied, so what the getters report comes from this
    // poll alone. Held state carries over.
    s.keysDown.clear();
    s.keysUp.clear();
    s.padDown = {};
    s.padUp = {};
    s.mouseDown = {};
    s.mouseUp = {};
    s.pointerEvents.clear();
    Actions::NewFrame();
    // Applying may queue nothing new, but copy first so a handler feeding events cannot invalidate us.
    std::vector<Queued> batch;
    // The swap also empties the queue, so events that the tap feeds in wait for the next poll
    // instead of extending this one.
    batch.swap(s.queue);
    for (const Queued& q : batch) {
        // The tap sees the event before it changes any state, and it sees fed and simulated events
        // as well as real ones.
        if (s.tap) s.tap(q);
        Apply(q);
    }
}

void Input::SetTap(std::function<void(const RawInputEvent&)> tap) { S().tap = std::move(tap); }

void Input::Feed(const RawInputEvent& e) {
    Queued q = e;
    switch (q.kind) {
        case Queued::Kind::PadButton:
        case Queued::Kind::PadAxis:
        case Queued::Kind::PadAdded:
        case Queued::Kind::PadRemoved:
            // Sending pad events to the simulated pad also stops Apply from taking the id of a
            // recorded PadAdded as a device index to open. Key, mouse and touch events pass
            // unchanged.
            q.id = kSimulatedPad;  // a real device of the recording is not here
            break;
        default: break;
    }
    PushFed(q);
}

// Stops new events at the queue's entrance; those already queued are still applied, and what is
// held stays held.
void Input::SetLiveInputBlocked(bool blocked) { S().liveBlocked = blocked; }

namespace {
// A fresh run starts with nothing held or queued, no simulated pad.
[[maybe_unused]] const bool kInputReset = ResetRegistry::Register("Input", [] { Input::Reset(); });
}  // namespace

}  // namespace engine
