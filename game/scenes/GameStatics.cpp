/*
 * Registers the variables by address under fixed names, so the registry points at the variables
 * themselves.
 */
#include "game/scenes/GameStatics.h"

#include "engine/core/Statics.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/state/General.h"

void RegisterGameStatics() {
    engine::Statics::Register("CurrentLevel", &General::CurrentLevel);
    engine::Statics::Register("menuPanelNum", &EnableRespectivePanel::menuPanelNum);
}
