/*
 * Keeps the tally of a field's patches and declares the level won. Start collects the children and
 * publishes the static instance, through which each patch raises patchesDone; Update tests the sum
 * every frame until flag is set. NearestLeft and DoneShare answer from the same state.
 */
#include "game/field/Manager.h"

#include <algorithm>

#include "engine/core/FieldCheck.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "game/level/UIScript.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"

engine::Ref<Manager> Manager::instance;

bool Manager::Complete(const float done, const float total) {
    // Kept in float and in this order on purpose: the rounding decides a few field sizes
    // (30 patches need 28, not 27).
    const float share = total / 100.0f;
    // For 50 patches the share is 0.5 and the threshold exactly 45, so the 45th patch completes
    // the field.
    const float threshold = share * 90.0f;
    return done >= threshold;
}

std::vector<engine::FieldProblem> Manager::Missing() const {
    engine::FieldCheck check;
    check.Set(SeederMat, "SeederMat").Set(pBar, "pBar").Set(sBar, "sBar");
    // The area shows and hides a bar by its panel.
    for (const auto& [bar, field] : {std::pair{&pBar, "pBar"}, std::pair{&sBar, "sBar"}})
        if (const engine::Image* image = bar->Get(); image && !image->gameObject().transform().Parent())
            check.Add(field, "has no parent panel");
    return check.Problems();
}

engine::GameObject& Manager::PanelOf(const engine::Image& bar) { return *bar.gameObject().transform().Parent(); }

void Manager::Start() {
    instance = this;
    patchesDone = 0;
    patches.clear();
    for (engine::GameObject* child : transform().Children()) patches.emplace_back(child);
    totalPatches = static_cast<float>(patches.size());
}

void Manager::Update() {
    if (flag || !Complete(patchesDone, totalPatches)) return;
    // Set before the success call and not cleared here, so success is declared once; PatchTrigger
    // also reads it to keep the bar full.
    flag = true;
    // A done field reads as full: nine tenths is the rule, but the player sees the win.
    BarOfThisLevel().SetFillAmount(1.0f);
    UIScript::instance->SuccessFunction();
}

engine::Image& Manager::BarOfThisLevel() const {
    return LevelNumbering::JobOf(General::CurrentLevel) == LevelNumbering::Seeding ? *sBar : *pBar;
}

bool Manager::Unworked(const engine::GameObject& patch) {
    // The box collider doubles as the record of work: MarkWorked disables it, and the patch drops
    // out of NearestLeft.
    const engine::BoxCollider* box = patch.GetComponent<engine::BoxCollider>();
    return patch.activeInHierarchy() && box && box->enabled();
}

engine::GameObject* Manager::NearestLeft(const glm::vec3 from, const float beyond) const {
    engine::GameObject* nearest = nullptr;
    engine::GameObject* nearestBeyond = nullptr;
    // Squared distances, enough for comparing; the starting zeros are never compared, because the
    // null tests come first.
    float best = 0, bestBeyond = 0;
    for (const auto& p : patches) {
        engine::GameObject* patch = p.Get();
        if (!patch || !Unworked(*patch)) continue;
        const glm::vec3 at = patch->transform().Position();
        const float d = (at.x - from.x) * (at.x - from.x) + (at.z - from.z) * (at.z - from.z);
        if (!nearest || d < best) nearest = patch, best = d;
        if (d >= beyond * beyond && (!nearestBeyond || d < bestBeyond)) nearestBeyond = patch, bestBeyond = d;
    }
    // With beyond 3 and patches 2 m and 5 m away, the one at 5 m is returned; if only the nearer
    // is left, that one is.
    return nearestBeyond ? nearestBeyond : nearest;
}

float Manager::DoneShare() const {
    // Comes before the division, as a field won at 28 of 30 would otherwise read 0.93.
    if (flag) return 1.0f;
    if (totalPatches <= 0) return 0.0f;
    return std::min(1.0f, patchesDone / totalPatches);
}
