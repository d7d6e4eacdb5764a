#pragma once

// The game's table of controls: every action the player has, with its keys, gamepad buttons
// and sticks, and the on-screen control that works it on a touch screen. Behaviours and hints
// read these names; nothing else knows a key.
namespace controls {

inline constexpr const char* kDrive = "drive";  // forwards
inline constexpr const char* kBrake = "brake";  // brake, then reverse
inline constexpr const char* kSteer = "steer";  // -1 left .. 1 right
inline constexpr const char* kHandbrake = "handbrake";
inline constexpr const char* kWalk = "walk";      // x right, y forwards
inline constexpr const char* kOrbit = "orbit";    // turns the camera round the farmer
inline constexpr const char* kLook = "look";      // swings the driving view round the rig, springing back
inline constexpr const char* kAttach = "attach";  // attach the implement, or board the cart
inline constexpr const char* kLowerRaise = "lowerRaise";
inline constexpr const char* kPause = "pause";
inline constexpr const char* kConfirm = "confirm";  // OK, Next and the like
inline constexpr const char* kBack = "back";        // out of a dialog

// Fills the engine's action table with the game's bindings (again, harmlessly).
void DefineGameControls();

}  // namespace controls
