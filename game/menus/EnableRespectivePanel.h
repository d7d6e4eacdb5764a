#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/MenuPanels.h"

// The "Menu" scene's panel selector: opens the panel named by menuPanelNum when the scene loads.
class EnableRespectivePanel : public engine::Behaviour {
public:
    TW_COMPONENT(EnableRespectivePanel)
    // 1 main menu, 2 vehicle selection, 3 mission selection; any other value opens the main menu.
    // Keeps its value across scene loads; 0 when the game starts (kept in game/state).
    static inline int& menuPanelNum = MenuPanels::menuPanelNum;

    engine::Ref<engine::GameObject> MenuPanel;              // the main menu panel
    engine::Ref<engine::GameObject> GunSelectionPanel;      // the vehicle selection panel
    engine::Ref<engine::GameObject> MissionSelectionPanel;  // the mission selection panel

    std::vector<engine::FieldProblem> Missing() const override;
    // Runs the game at full speed and with sound again: a level left while paused or failed
    // comes back here with the time scale at 0 and the listener paused.
    void Awake() override;
    // Shows the panel of menuPanelNum and hides the other two.
    void OnEnable() override;
};
