/*
 * Takes a snapshot of the running game in one pass over the active scene's objects, then adds the
 * patch count and the coins. Positions are appended as three floats each, in the scene's object
 * order, so that order is part of the result.
 */
#include "app/replay/WorldDigest.h"

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/field/Manager.h"

namespace tillwick {

StateDigest CaptureDigest(engine::Engine& engine, int64_t frame, int second) {
    StateDigest d;
    d.frame = frame;
    d.second = second;
    engine::Scene& scene = engine.ActiveScene();
    d.scene = scene.name();
    auto push = [](std::vector<float>& out, const glm::vec3& p) { out.insert(out.end(), {p.x, p.y, p.z}); };
    for (const auto& o : scene.Objects()) {
        // Destroyed or inactive objects are passed over, so the farmer is absent while switched
        // off.
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        if (auto* v = o->GetComponent<engine::VehicleController>(); v && v->enabled())
            push(d.vehicles, o->transform().Position());
        // Only the first active object of this name is taken.
        if (d.farmer.empty() && o->name == engine::ThirdPersonCharacter::kObjectName)
            push(d.farmer, o->transform().Position());
    }
    // A scene without a manager leaves the patch count at its initial value.
    if (Manager* m = Manager::instance.Get()) d.patchesDone = static_cast<int>(m->patchesDone);
    d.coins = engine::Prefs::GetInt("TotalScore");
    return d;
}

}  // namespace tillwick
