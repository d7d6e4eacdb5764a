#pragma once
#include "engine/core/Component.h"

// The "Menu" scene's panel selector: opens the panel named by menuPanelNum when the scene loads.
class EnableRespectivePanel : public engine::Behaviour {
public:
    TW_COMPONENT(EnableRespectivePanel)
    // 1 main menu, 2 vehicle selection, 3 mission selection; any other value opens the main menu.
    // Keeps its value across scene loads; 0 when the game starts.
    static int menuPanelNum;
};
