#include "game/menus/EnableRespectivePanel.h"

int EnableRespectivePanel::menuPanelNum = 0;
