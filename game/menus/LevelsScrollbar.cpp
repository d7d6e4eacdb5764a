/*
 * Each enabling sets the list to its start and schedules abc by name; until that call sets flag,
 * Update rewrites the zero every frame.
 */
#include "game/menus/LevelsScrollbar.h"

#include "engine/core/FieldCheck.h"
#include "engine/ui/Scrollbar.h"

const engine::MethodTable LevelsScrollbar::methods{TW_METHOD(LevelsScrollbar, abc)};

std::vector<engine::FieldProblem> LevelsScrollbar::Missing() const {
    return engine::FieldCheck().Set(sb, "sb").Problems();
}

void LevelsScrollbar::OnEnable() {
    sb->SetValue(0);
    Invoke("abc", kHoldSeconds);
}

void LevelsScrollbar::Update() {
    if (!flag) sb->SetValue(0);
}

void LevelsScrollbar::abc() { flag = true; }
