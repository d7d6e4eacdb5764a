#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/field/DirectionArrow.h"
#include "game/level/UIScript.h"

namespace playtest {

// The smallest "GamePlay" scene the level controller sets itself up in: 25 levels and
// machine areas (each area holding one implement tagged "Machine"), start markers, crop
// fields, the dialogs, the named sounds, the seeding guide's panel and the guidance arrow
// with its ten targets, each holding two hidden markers. Build the vehicles
// (inactive) first; Open then creates the controller, whose set-up activates vehicle 0.
struct LevelStage {
    UIScript* ui = nullptr;
    DirectionArrow* arrow = nullptr;  // on "Arrow"; target i stands at (100 (i + 1), 0, 0)
    std::vector<engine::GameObject*> vehicles;

    // Builds the scene for `level` around the vehicles and runs the controller's set-up.
    static LevelStage Open(int level, std::vector<engine::GameObject*> vehicles);

    engine::GameObject& LevelObject() const;  // levels[L]
    engine::GameObject& Standing() const;     // the implement of machineArea[L]
    engine::GameObject& Guide2Child(int i) const;
    engine::GameObject& Target(int i) const;
};

}  // namespace playtest
