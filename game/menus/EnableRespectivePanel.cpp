/*
 * Chooses which of three menu panels is active when this component is enabled, using a number that
 * outlives the scene. Awake first restores running time and sound, then OnEnable reads the number
 * and switches the panels. Other menu code writes the same number: the garage sets 2 when it opens
 * and 3 when it hands over to the missions.
 */
#include "game/menus/EnableRespectivePanel.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/FieldCheck.h"
#include "engine/core/Time.h"

std::vector<engine::FieldProblem> EnableRespectivePanel::Missing() const {
    return engine::FieldCheck()
        .Set(MenuPanel, "MenuPanel")
        .Set(GunSelectionPanel, "GunSelectionPanel")
        .Set(MissionSelectionPanel, "MissionSelectionPanel")
        .Problems();
}

void EnableRespectivePanel::Awake() {
    engine::Time::SetTimeScale(1);
    engine::AudioListener::SetPause(false);
}

void EnableRespectivePanel::OnEnable() {
    engine::GameObject& menu = *MenuPanel;
    engine::GameObject& garage = *GunSelectionPanel;
    engine::GameObject& missions = *MissionSelectionPanel;
    // Hide before showing, so at most one panel is ever active.
    switch (menuPanelNum) {
        case 2:
            menu.SetActive(false);
            missions.SetActive(false);
            garage.SetActive(true);
            break;
        case 3:
            menu.SetActive(false);
            garage.SetActive(false);
            missions.SetActive(true);
            break;
        // The 0 of a fresh game start lands here too.
        default:
            garage.SetActive(false);
            missions.SetActive(false);
            menu.SetActive(true);
            break;
    }
}
