#include "game/state/MenuPanels.h"

int MenuPanels::menuPanelNum = 0;
