/*
 * Switches the progress display and the job's work effect as a body crosses the trigger around a
 * field. Entry matches the current level against this object's own name, then reaches the bars
 * through Manager::instance and the effect through WorkEffects::current, so both must be set
 * before a body enters. Exit goes by the job alone and doesn't check the area's name.
 */
#include "game/field/FieldAreaProgress.h"

#include "engine/core/FieldCheck.h"
#include "engine/core/GameObject.h"
#include "game/field/Manager.h"
#include "game/field/WorkEffects.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"

namespace {

using LevelNumbering::JobOf;

}  // namespace

std::vector<engine::FieldProblem> FieldAreaProgress::Missing() const {
    return engine::FieldCheck().Children(gameObject(), 2, "gameObject").Problems();
}

bool FieldAreaProgress::Matches(const int level, const std::string_view areaName) {
    // Validity comes first, so JobOf and CropGroup are only asked about valid levels here.
    if (!LevelNumbering::IsValidLevel(level) || JobOf(level) == LevelNumbering::Transport) return false;
    return areaName == LevelNumbering::CropAreaName(LevelNumbering::CropGroup(level));
}

void FieldAreaProgress::OnTriggerEnter(engine::Collider&) {
    transform().GetChild(1).SetActive(false);
    const int level = General::CurrentLevel;
    if (!Matches(level, gameObject().name)) return;
    const Manager& manager = *Manager::instance;
    const int job = JobOf(level);
    if (job == LevelNumbering::Seeding)
        Manager::PanelOf(*manager.sBar).SetActive(true);
    else
        Manager::PanelOf(*manager.pBar).SetActive(true);
    WorkEffects::current->StartWork(job);
}

void FieldAreaProgress::OnTriggerExit(engine::Collider&) {
    const int level = General::CurrentLevel;
    const int job = JobOf(level);
    if (job == LevelNumbering::Transport) return;
    const Manager& manager = *Manager::instance;
    // pBar's panel is hidden whatever the job; sBar's only on seeding levels, the ones where entry
    // shows it.
    Manager::PanelOf(*manager.pBar).SetActive(false);
    if (job == LevelNumbering::Seeding) Manager::PanelOf(*manager.sBar).SetActive(false);
    WorkEffects::current->StopWork(job);
}
