#include "game/field/PatchTrigger.h"

#include "engine/core/Configured.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenScale.h"
#include "game/field/Manager.h"

namespace {

enum class Bar { None, Progress, Seeding };

// Turns the patch into its worked look; the collider goes first so the patch counts once.
void MarkWorked(const engine::Component& self, engine::GameObject& patch) {
    engine::Configured::Need<engine::BoxCollider>(self, patch, "gameObject").SetEnabled(false);
    engine::Configured::Need<engine::MeshRenderer>(self, patch, "gameObject").SetEnabled(true);
}

Bar Work(const engine::Component& self, engine::GameObject& patch, const engine::GameObject& implement) {
    if (implement.CompareTag("Plougher")) {
        MarkWorked(self, patch);
        return Bar::Progress;
    }
    if (implement.CompareTag("Seeder")) {
        MarkWorked(self, patch);
        patch.transform().SetEulerAngles({0, 90, 0});
        engine::Configured::Need<engine::MeshRenderer>(self, patch, "gameObject").sharedMaterial =
            Manager::instance->SeederMat;
        return Bar::Seeding;
    }
    if (implement.CompareTag("Sprayer") || implement.CompareTag("Harvester")) {
        MarkWorked(self, patch);
        for (int i = 0; i < 2; ++i)
            engine::Configured::Need<engine::TweenScale>(self, engine::Configured::Child(self, patch, i, "gameObject"),
                                                         "gameObject")
                .SetEnabled(true);
        return Bar::Progress;
    }
    return Bar::None;
}

}  // namespace

void PatchTrigger::OnTriggerEnter(engine::Collider& other) {
    const Bar bar = Work(*this, gameObject(), other.gameObject());
    if (bar == Bar::None) return;
    Manager& manager = *Manager::instance;
    manager.patchesDone += 1.0f;
    engine::Image& image = bar == Bar::Seeding ? *manager.sBar : *manager.pBar;
    // Once the field counts as done its bar stays full.
    image.SetFillAmount(manager.flag ? 1.0f : manager.patchesDone / manager.totalPatches);
}
