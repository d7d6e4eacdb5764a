#pragma once

// The "Menu" panel to open when that scene next loads: 1 main menu, 2 vehicle selection,
// 3 mission selection; any other value opens the main menu. It keeps its value across scene
// loads and is 0 when the game starts. It lives here, below both, because the level writes it
// before loading "Menu" and the menus read it; they know it as EnableRespectivePanel::menuPanelNum.
class MenuPanels {
public:
    static int menuPanelNum;
};
