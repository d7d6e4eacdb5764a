#include "game/menus/LevelsScrollbar.h"

#include "engine/ui/Scrollbar.h"

const engine::MethodTable LevelsScrollbar::methods{TW_METHOD(LevelsScrollbar, abc)};

void LevelsScrollbar::OnEnable() {
    sb->SetValue(0);
    Invoke("abc", kHoldSeconds);
}

void LevelsScrollbar::Update() {
    if (!flag) sb->SetValue(0);
}

void LevelsScrollbar::abc() { flag = true; }
