#pragma once
#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tillwick::autoplay {

class WorldView;

// What the bot's hands work: keys (and the mouse for buttons), a gamepad (and the mouse), or
// fingers on the screen alone.
enum class InputMode { Keyboard, Pad, Touch };
// "keyboard", "pad" or "touch"; nothing for any other name.
std::optional<InputMode> InputModeNamed(const std::string& name);

// The player's hands: everything the bot does goes through simulated input, queued for the
// next frame. Buttons are clicked with the mouse, or tapped with a finger in touch mode.
// Driving and walking go through the mode's device: the pad's sticks and triggers; keys held
// for a share of the frames that matches how far the bot wants to push; or fingers on the
// steering buttons, the pedals and the walking stick, found where a player sees them.
class Controls {
public:
    explicit Controls(InputMode mode = InputMode::Pad, const WorldView* view = nullptr) : mode_(mode), view_(view) {}

    InputMode mode() const { return mode_; }
    // Plugs the pretend gamepad in (pad mode only).
    void Connect();
    // Called once before each frame: lets go of what a click or a tap pressed last frame.
    void BeginFrame();
    // Presses the left mouse button (or a finger) at a screen point; it lets go on the next frame.
    void Click(glm::vec2 point);
    // Presses a key for one frame.
    void Tap(SDL_Keycode key);
    // Steering -1..1, throttle and brake 0..1.
    void Drive(float steer, float throttle, float brake);
    // Walking: x right, y forward, each -1..1.
    void Walk(glm::vec2 stick);
    // Lets go of the sticks, triggers, driving keys and fingers.
    void Idle();

private:
    // Turns a wish of 0..1 into presses over frames whose share matches it.
    struct Pulse {
        float owed = 0;
        bool Next(float want);
    };
    // A finger the bot keeps on one control at a time.
    struct Finger {
        int64_t id;
        std::string on;  // the control it holds, empty when lifted
        glm::vec2 at{0};
    };

    void Axis(int axis, float value);
    void HoldKey(SDL_Keycode key, bool down);
    void DriveKeys(float steer, float throttle, float brake);
    void DriveFingers(float steer, float throttle, float brake);
    void WalkKeys(glm::vec2 stick);
    void WalkFinger(glm::vec2 stick);
    // Puts the finger on the named control (sliding when it is already down), or lifts it.
    void Place(Finger& finger, const std::string& control);
    void Lift(Finger& finger);
    std::optional<glm::vec2> Point(const std::string& control) const;

    InputMode mode_;
    const WorldView* view_;
    std::vector<SDL_Keycode> tapped_;
    std::vector<SDL_Keycode> held_;
    bool mouseDown_ = false;
    glm::vec2 mouseAt_{0};
    float axes_[6] = {0, 0, 0, 0, 0, 0};
    Pulse steerPulse_, throttlePulse_, brakePulse_, walkX_, walkY_;
    Finger tap_{1, {}, {}}, steer_{2, {}, {}}, throttle_{3, {}, {}}, brake_{4, {}, {}}, stick_{5, {}, {}};
    glm::vec2 stickBase_{0};
};

}  // namespace tillwick::autoplay
