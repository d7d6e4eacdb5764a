#pragma once
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/scenes/LevelContent.h"
#include "game/state/LevelNumbering.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class BtnsController;
class FarmRadar;
class GamePlayTouch;
class LevelClock;
class UIScript;

// What the pieces of the "GamePlay" builder hand to one another while the scene is built:
// the checked content, the controller, and the objects that more than one piece wires.
struct GamePlayParts {
    const FarmContent* farm = nullptr;
    UIScript* ui = nullptr;
    LevelClock* clock = nullptr;  // the level's time limit, on the controller's object

    // HUD.
    engine::GameObject* canvas = nullptr;
    engine::Image* pBar = nullptr;              // the field's progress bar (its parent is the panel)
    engine::Image* sBar = nullptr;              // the seeding levels' bar
    engine::GameObject* driveCanvas = nullptr;  // the driving controls
    engine::Button* race = nullptr;             // accelerator pedal
    engine::Button* brakes = nullptr;           // brake pedal
    engine::GameObject* btnAttach = nullptr;
    engine::GameObject* btnDetach = nullptr;
    engine::GameObject* btnsPanel = nullptr;  // the raise/lower panel
    BtnsController* btns = nullptr;
    engine::GameObject* onFootControls = nullptr;  // cf2, shown by scale
    engine::GameObject* doorBtn = nullptr;
    FarmRadar* radar = nullptr;      // the HUD compass to the arrow's target
    GamePlayTouch* touch = nullptr;  // looks after the on-screen controls

    // World.
    engine::GameObject* world = nullptr;  // the root of the land and its scenery
    engine::GameObject* driveCam = nullptr;
    engine::GameObject* farmerCam = nullptr;
    engine::GameObject* farmer = nullptr;
    std::vector<engine::GameObject*> vehicles;      // tractorArr, by vehicle number
    std::vector<engine::GameObject*> trailerLoads;  // per vehicle: its trailer's load sets, one per crop
    std::array<engine::GameObject*, LevelNumbering::kCropCount> cropAreas{};  // "WheatAREA" ...
};
