#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
class Button;
class Rigidbody;
class VehicleController;
}  // namespace engine
class BullAnimController;
class EnableRespectiveMachine;

namespace playtest {

class PlayTest;

// A vehicle as the level scene has it: a floating box body (no gravity, so tests set its
// speed and place it), the vehicle controller with its own audio source, and optionally the
// attachment component with its buttons, implements and coupling, and the draught cart's
// looks (rig figures, seed cart, tractor body) driven by BullAnimController.
struct VehicleRig {
    struct Parts {
        bool attachment = true;
        bool draught = false;
        bool active = false;         // built inactive for the level controller to activate
        const char* bodyPiece = "";  // a child carrying the box instead of the vehicle itself
    };

    engine::GameObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::VehicleController* controller = nullptr;
    engine::AudioSource* engineSound = nullptr;
    // Attachment.
    EnableRespectiveMachine* attach = nullptr;
    engine::GameObject* connector = nullptr;
    engine::GameObject* btnAttach = nullptr;
    engine::GameObject* btnDetach = nullptr;
    std::vector<engine::GameObject*> machines;  // 0 harvest implement, 1 trailer
    engine::GameObject* panel = nullptr;        // the raise/lower panel
    // Draught looks.
    BullAnimController* rig = nullptr;
    engine::Button* brake = nullptr;
    engine::Button* race = nullptr;
    engine::AudioSource* bullSound = nullptr;

    static VehicleRig Build(PlayTest& test, const char* name, Parts parts);
    static VehicleRig Tractor(PlayTest& test, const char* name = "Vehicle") { return Build(test, name, Parts{}); }

    // The seed cart object: the grandparent of the cart wheel.
    engine::GameObject& SeedCart() const;
};

}  // namespace playtest
