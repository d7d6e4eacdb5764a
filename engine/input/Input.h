#pragma once
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

// Gamepad buttons and axes, independent of the device (SDL's game-controller mapping).
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// The kind of device the player used last, for hints: keys (and the mouse), a gamepad, or a
// touch screen.
enum class InputDevice { Keyboard, Pad, Touch };

// A press, release or drag of a pointer (the left mouse button or a finger), in the order
// it happened within the frame; the user interface turns these into clicks and holds.
struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind;
    int64_t pointer;     // Input::kMousePointer or a finger id
    glm::vec2 position;  // pixels, origin top left
};

// One raw happening as PollInput applies it: what recordings store and play back.
struct RawInputEvent {
    enum class Kind { Key, PadButton, PadAxis, PadAdded, PadRemoved, MouseMove, MouseButton, Touch, TouchMove, Reset };
    Kind kind = Kind::Key;
    int code = 0;  // key, button or axis
    bool down = false;
    float value = 0;  // axis value
    glm::vec2 position{0};
    int64_t id = 0;  // pad instance or finger
};

// Keys, mouse and gamepads: what is held, and what went down or up this frame.
// The platform feeds it SDL events; tests and QA scripts feed it simulated ones.
class Input : public Subsystem {
public:
    FramePhase Phase() const override { return FramePhase::Input; }
    static constexpr int64_t kMousePointer = -1;
    static constexpr float kDefaultDeadZone = 0.2f;

    static Input& Get();

    // Held / went down this frame / went up this frame.
    static bool GetKey(SDL_Keycode key);
    static bool GetKeyDown(SDL_Keycode key);
    static bool GetKeyUp(SDL_Keycode key);
    static bool GetPadButton(PadButton b);
    static bool GetPadButtonDown(PadButton b);
    static bool GetPadButtonUp(PadButton b);
    // -1..1 for sticks (dead zone applied), 0..1 for triggers.
    static float GetPadAxis(PadAxis a);
    static bool AnyPadConnected();
    static int PadCount();
    // Escape, or the gamepad's B or Back, went down this frame.
    static bool BackKeyDown();
    // Takes this frame's back press away from everything that reads input later in the frame
    // (something drawn over the game owns it); the keys still count as held.
    static void ConsumeBackKey();
    // Stick values whose size is below this read as 0; the rest is rescaled to stay continuous.
    static void SetDeadZone(float deadZone);

    static glm::vec2 MousePosition();  // pixels, origin top left
    // Whether a mouse has moved or clicked since the start (or the last Reset): touch
    // screens have none, and a mouse that never moved points at nothing.
    static bool MousePresent();
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pointer presses, releases and drags of this frame, in order.
    static const std::vector<PointerEvent>& PointerEvents();
    // Whether a pointer (kMousePointer's left button, or a finger) is down now.
    static bool PointerHeld(int64_t pointer);
    // The device of the last key, button, stick push, click or touch; Keyboard at the start.
    static InputDevice LastDevice();
    // Makes the mouse act as one finger (finger kMouseFinger): a touch screen tried on a desktop.
    static void SetMouseAsTouch(bool on);
    static constexpr int64_t kMouseFinger = 1000;
    // How many events of each kind PollInput has applied since the start (or the last Reset).
    static const std::array<uint64_t, 10>& AppliedCounts();
    // The window size in pixels, for turning finger positions (0..1) into pixels.
    static void SetScreenSize(glm::vec2 size);

    // Feeding: events are queued and take effect at the next PollInput (step 2 of a frame),
    // so a whole frame sees the same state.
    static void HandleEvent(const SDL_Event& e);
    static void SimulateKey(SDL_Keycode key, bool down);
    static void SimulatePadButton(PadButton b, bool down);
    static void SimulatePadAxis(PadAxis a, float value);
    static void SimulateMouse(glm::vec2 position, int button, bool down);
    static void SimulateMouseMove(glm::vec2 position);
    static void SimulateTouch(int64_t finger, glm::vec2 position, bool down);
    static void SimulateTouchMove(int64_t finger, glm::vec2 position);
    // A pretend gamepad plugged in or out (what the simulated buttons belong to).
    static void SimulatePadConnected(bool connected);
    // Forgets everything held and queued, and unplugs the pretend gamepad (lost focus, scene tests).
    static void Reset();
    // Resolves an SDL key name such as "Space", "W", "Escape"; SDLK_UNKNOWN when unknown.
    static SDL_Keycode KeyFromName(std::string_view name);
    // The display name of a key ("Space", "W"), empty when unknown.
    static std::string_view KeyName(SDL_Keycode key);

    // Recording seam: the tap sees every event as PollInput applies it (none: no tap).
    static void SetTap(std::function<void(const RawInputEvent&)> tap);
    // Queues a recorded event as it was; gamepad events go to the pretend gamepad.
    static void Feed(const RawInputEvent& e);
    // While blocked, live events (the window's and the Simulate* calls) are dropped and only
    // Feed reaches the game, so a person cannot disturb a recording being played back.
    static void SetLiveInputBlocked(bool blocked);

    // Subsystem: starts a new frame of went-down / went-up edges.
    void PollInput() override;
};

}  // namespace engine
