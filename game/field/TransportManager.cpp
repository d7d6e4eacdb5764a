#include "game/field/TransportManager.h"

#include "game/field/DirectionArrow.h"
#include "game/field/Wiring.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"

engine::Ref<TransportManager> TransportManager::instance;

void TransportManager::Awake() {
    instance = this;
    totalBundles = 0;
    bundlesCollected = 0;
    arr.clear();
    for (engine::GameObject* child : transform().Children()) arr.emplace_back(child);
    totalBundles = static_cast<int>(arr.size());
}

void TransportManager::Update() {
    if (flag || bundlesCollected < totalBundles) return;
    flag = true;
    DirectionArrow& arrow = DirectionArrow::OfScene();
    const int storagePoint = LevelNumbering::CropGroup(General::CurrentLevel) + LevelNumbering::kLevelsPerCrop;
    arrow.target = &Wiring::Object(arrow.targetsAreas, storagePoint, "targetsAreas");
}
