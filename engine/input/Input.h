#pragma once
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>

#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/Subsystem.h"

namespace engine {

// Gamepad buttons and axes, independent of the device (SDL's game-controller mapping).
enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight, Count };
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Keys, mouse and gamepads: what is held, and what went down or up this frame.
// The platform feeds it SDL events; tests and QA scripts feed it simulated ones.
class Input : public Subsystem {
public:
    static Input& Get();

    // Held / went down this frame / went up this frame.
    static bool GetKey(SDL_Keycode key);
    static bool GetKeyDown(SDL_Keycode key);
    static bool GetKeyUp(SDL_Keycode key);
    static bool GetPadButton(PadButton b);
    static bool GetPadButtonDown(PadButton b);
    // -1..1 for sticks (dead zone applied), 0..1 for triggers.
    static float GetPadAxis(PadAxis a);
    static bool AnyPadConnected();
    // Escape, or the gamepad's B or Back, went down this frame.
    static bool BackKeyDown();

    static glm::vec2 MousePosition();  // pixels, origin top left
    static bool GetMouseButton(int button);      // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Feeding: events are queued and take effect at the next PollInput (step 2 of a frame),
    // so a whole frame sees the same state.
    static void HandleEvent(const SDL_Event& e);
    static void SimulateKey(SDL_Keycode key, bool down);
    static void SimulatePadButton(PadButton b, bool down);
    static void SimulatePadAxis(PadAxis a, float value);
    static void SimulateMouse(glm::vec2 position, int button, bool down);
    // Forgets everything held (lost focus, scene tests).
    static void Reset();
    // Resolves an SDL key name such as "Space", "W", "Escape"; SDLK_UNKNOWN when unknown.
    static SDL_Keycode KeyFromName(std::string_view name);

    // Subsystem: starts a new frame of went-down / went-up edges.
    void PollInput() override;
};

}  // namespace engine
