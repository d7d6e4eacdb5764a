/*
 * Gathers the bundles under its object and, once the collected count reaches their number, turns
 * the arrow to the crop's storage point. Awake fills the list and publishes the static instance
 * for others to use. NearestBundle goes by each bundle's active state, not by the count.
 */
#include "game/field/TransportManager.h"

#include "game/field/DirectionArrow.h"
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
    // Set before the arrow is looked up, so the switch is tried only once.
    flag = true;
    DirectionArrow& arrow = DirectionArrow::OfScene(*this);
    arrow.target = &arrow.StoragePoint(LevelNumbering::CropGroup(General::CurrentLevel));
}

engine::GameObject* TransportManager::NearestBundle(const glm::vec3 from) const {
    engine::GameObject* nearest = nullptr;
    float best = 0;
    for (const auto& b : arr) {
        engine::GameObject* bundle = b.Get();
        if (!bundle || !bundle->activeInHierarchy()) continue;  // a loaded bundle is hidden
        const glm::vec3 at = bundle->transform().Position();
        // Squared and without height, which is enough to rank bundles.
        const float d = (at.x - from.x) * (at.x - from.x) + (at.z - from.z) * (at.z - from.z);
        if (!nearest || d < best) nearest = bundle, best = d;
    }
    return nearest;
}
