#include "game/field/DirectionArrow.h"

#include "game/field/Wiring.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"

namespace {
constexpr const char* kArrowName = "Arrow";
}

int DirectionArrow::CropOf(int level) {
    return LevelNumbering::IsValidLevel(level) ? LevelNumbering::CropGroup(level) : -1;
}

DirectionArrow& DirectionArrow::OfScene() {
    return Wiring::Need<DirectionArrow>(Wiring::Named(kArrowName), "DirectionArrow");
}

void DirectionArrow::Start() {
    const int crop = CropOf(General::CurrentLevel);
    if (crop < 0) return;
    target = &Wiring::Object(targetsAreas, crop, "targetsAreas");
    Wiring::Child(*target, 0).SetActive(true);
    Wiring::Child(*target, 1).SetActive(true);
}

void DirectionArrow::Update() {
    const engine::GameObject* aim = target.Get();
    if (!aim) return;
    const glm::vec3 goal = aim->transform().Position();
    const glm::vec3 to = goal - transform().Position();
    // Straight above or below the arrow there is no heading to keep upright; leave it as it is.
    if (to.x * to.x + to.z * to.z > 1e-8f) transform().LookAt(goal);
}
