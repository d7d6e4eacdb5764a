/*
 * Gives a patch its worked look when a body with an implement's tag enters, then books it with the
 * field manager. Work picks the change by tag and reports which bar to move; OnTriggerEnter raises
 * the shared count and fills that bar. Manager::Start has to run first, since it sets the instance
 * and the total the count is divided by.
 */
#include "game/field/PatchTrigger.h"

#include "engine/core/FieldCheck.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenScale.h"
#include "game/field/Manager.h"

namespace {

// None also means the body was no implement, so nothing is counted.
enum class Bar { None, Progress, Seeding };

constexpr int kHalves = 2;  // the patch's two halves of crop, each with its scale tween

// Turns the patch into its worked look; the collider goes first so the patch counts once.
void MarkWorked(engine::GameObject& patch) {
    // This is also what Manager::Unworked looks at, so the patch stops being offered as the
    // nearest one left.
    patch.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    patch.GetComponent<engine::MeshRenderer>()->SetEnabled(true);
}

Bar Work(engine::GameObject& patch, const engine::GameObject& implement) {
    if (implement.CompareTag("Plougher")) {
        MarkWorked(patch);
        return Bar::Progress;
    }
    if (implement.CompareTag("Seeder")) {
        MarkWorked(patch);
        patch.transform().SetEulerAngles({0, 90, 0});
        patch.GetComponent<engine::MeshRenderer>()->sharedMaterial = Manager::instance->SeederMat;
        return Bar::Seeding;
    }
    if (implement.CompareTag("Sprayer") || implement.CompareTag("Harvester")) {
        MarkWorked(patch);
        for (int i = 0; i < kHalves; ++i)
            patch.transform().GetChild(i).GetComponent<engine::TweenScale>()->SetEnabled(true);
        return Bar::Progress;
    }
    return Bar::None;
}

}  // namespace

std::vector<engine::FieldProblem> PatchTrigger::Missing() const {
    engine::FieldCheck check;
    check.Carries<engine::BoxCollider>(gameObject(), "gameObject")
        .Carries<engine::MeshRenderer>(gameObject(), "gameObject")
        .Children(gameObject(), kHalves, "gameObject");
    // Also bounded by the real child count, so a patch short of a half is reported by the Children
    // check instead of being indexed past its end.
    for (int i = 0; i < kHalves && i < transform().ChildCount(); ++i)
        check.Carries<engine::TweenScale>(transform().GetChild(i), "gameObject");
    return check.Problems();
}

void PatchTrigger::OnTriggerEnter(engine::Collider& other) {
    const Bar bar = Work(gameObject(), other.gameObject());
    if (bar == Bar::None) return;
    Manager& manager = *Manager::instance;
    // Raised before the fill is worked out, so the bar includes this patch: the 12th of 48 gives
    // 0.25.
    manager.patchesDone += 1.0f;
    engine::Image& image = bar == Bar::Seeding ? *manager.sBar : *manager.pBar;
    // Once the field counts as done its bar stays full.
    image.SetFillAmount(manager.flag ? 1.0f : manager.patchesDone / manager.totalPatches);
}
