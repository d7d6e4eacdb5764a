#pragma once
#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// One way to work an action: a key, a gamepad button or axis, or an on-screen control.
// Holding a key or button adds `direction`; an axis adds `direction` times its reading.
struct ActionBinding {
    enum class Source { Key, PadButton, PadAxis, OnScreen };
    Source source = Source::Key;
    int code = 0;               // SDL_Keycode, PadButton or PadAxis
    glm::vec2 direction{1, 0};  // scalar actions use x only
    std::string caption;        // OnScreen: what the control is called in hints

    static ActionBinding Key(SDL_Keycode key, glm::vec2 direction = {1, 0});
    static ActionBinding Pad(PadButton button, glm::vec2 direction = {1, 0});
    static ActionBinding Axis(PadAxis axis, glm::vec2 direction = {1, 0});
    static ActionBinding OnScreen(std::string caption, glm::vec2 direction = {1, 0});
};

// The table of what the player can do (drive, steer, walk, confirm, ...) and what works each
// action. Behaviours read actions, never devices, so one table decides the keys, the pad and
// the on-screen controls, and hints are written from it. The engine gives the mechanism; the
// game defines the actions.
class Actions {
public:
    // Adds or replaces an action.
    static void Define(const std::string& name, std::vector<ActionBinding> bindings);
    // Forgets every action and every on-screen control's value.
    static void Clear();
    static bool Defined(std::string_view name);
    static const std::vector<ActionBinding>* Bindings(std::string_view name);

    // The combined reading: each part -1..1 and the length at most 1. An unknown name reads 0.
    static glm::vec2 Vector(std::string_view name);
    static float Value(std::string_view name) { return Vector(name).x; }
    // Pushed at least half way.
    static bool Held(std::string_view name);
    // A key, pad button or on-screen control of it went down this frame.
    static bool Down(std::string_view name);

    // On-screen controls feed their actions: `control` is any id unique to the control. The
    // value stays until changed; zero releases it.
    static void SetOnScreen(std::string_view name, uint64_t control, glm::vec2 value);
    static void ReleaseOnScreen(uint64_t control);
    // Lets go of every on-screen control (focus lost, pause, a dialog).
    static void ReleaseAllOnScreen();

    // How a hint names what works the action on a device: "W", "A/D", "left stick", the
    // on-screen control's caption for touch; empty when the device has nothing bound to it.
    static std::string Describe(std::string_view name, InputDevice device);
    // Replaces each {name} with Describe(name) and each {(name)} with "(Describe(name))", or
    // nothing for touch, whose controls are the captions themselves. A part of the text
    // between " · " separators whose names all describe as empty on the device is dropped,
    // so a hint never names a control that is not there.
    static std::string Expand(std::string_view text, InputDevice device);
    // Changes whenever bindings change, so hints know to be written again.
    static uint64_t Revision();

    // Called by Input::PollInput: a new frame of went-down edges for on-screen controls.
    static void NewFrame();
};

}  // namespace engine
