#include "game/field/FieldAreaProgress.h"

#include "engine/core/Configured.h"
#include "engine/core/GameObject.h"
#include "game/field/Manager.h"
#include "game/field/WorkEffects.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"

namespace {

using LevelNumbering::JobOf;

engine::GameObject& PanelOf(const Manager& manager, const engine::Ref<engine::Image>& bar, const char* field) {
    engine::GameObject* panel = engine::Configured::Target(manager, bar, field).gameObject().transform().Parent();
    if (!panel) throw engine::ConfigurationFault(manager, field, "has no parent panel");
    return *panel;
}

}  // namespace

bool FieldAreaProgress::Matches(const int level, const std::string_view areaName) {
    if (!LevelNumbering::IsValidLevel(level) || JobOf(level) == LevelNumbering::Transport) return false;
    return areaName == LevelNumbering::CropAreaName(LevelNumbering::CropGroup(level));
}

void FieldAreaProgress::OnTriggerEnter(engine::Collider&) {
    engine::Configured::Child(*this, gameObject(), 1, "gameObject").SetActive(false);
    const int level = General::CurrentLevel;
    if (!Matches(level, gameObject().name)) return;
    const Manager& manager = *Manager::instance;
    const int job = JobOf(level);
    if (job == LevelNumbering::Seeding)
        PanelOf(manager, manager.sBar, "sBar").SetActive(true);
    else
        PanelOf(manager, manager.pBar, "pBar").SetActive(true);
    WorkEffects::current->StartWork(job);
}

void FieldAreaProgress::OnTriggerExit(engine::Collider&) {
    const int level = General::CurrentLevel;
    const int job = JobOf(level);
    if (job == LevelNumbering::Transport) return;
    const Manager& manager = *Manager::instance;
    PanelOf(manager, manager.pBar, "pBar").SetActive(false);
    if (job == LevelNumbering::Seeding) PanelOf(manager, manager.sBar, "sBar").SetActive(false);
    WorkEffects::current->StopWork(job);
}
