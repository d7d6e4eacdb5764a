#include "game/field/PatchTrigger.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenScale.h"
#include "game/field/Manager.h"
#include "game/field/Wiring.h"

namespace {

enum class Bar { None, Progress, Seeding };

// Turns the patch into its worked look; the collider goes first so the patch counts once.
void MarkWorked(engine::GameObject& patch) {
    Wiring::Need<engine::BoxCollider>(patch, "BoxCollider").SetEnabled(false);
    Wiring::Need<engine::MeshRenderer>(patch, "MeshRenderer").SetEnabled(true);
}

Bar Work(engine::GameObject& patch, const engine::GameObject& implement) {
    if (implement.CompareTag("Plougher")) {
        MarkWorked(patch);
        return Bar::Progress;
    }
    if (implement.CompareTag("Seeder")) {
        MarkWorked(patch);
        patch.transform().SetEulerAngles({0, 90, 0});
        Wiring::Need<engine::MeshRenderer>(patch, "MeshRenderer").sharedMaterial = Manager::instance->SeederMat;
        return Bar::Seeding;
    }
    if (implement.CompareTag("Sprayer") || implement.CompareTag("Harvester")) {
        MarkWorked(patch);
        for (int i = 0; i < 2; ++i)
            Wiring::Need<engine::TweenScale>(Wiring::Child(patch, i), "TweenScale").SetEnabled(true);
        return Bar::Progress;
    }
    return Bar::None;
}

}  // namespace

void PatchTrigger::OnTriggerEnter(engine::Collider& other) {
    const Bar bar = Work(gameObject(), other.gameObject());
    if (bar == Bar::None) return;
    Manager& manager = *Manager::instance;
    manager.patchesDone += 1.0f;
    engine::Image& image = bar == Bar::Seeding ? *manager.sBar : *manager.pBar;
    // Once the field counts as done its bar stays full.
    image.SetFillAmount(manager.flag ? 1.0f : manager.patchesDone / manager.totalPatches);
}
