#include "game/menus/EnableRespectivePanel.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "game/menus/MenuWiring.h"

void EnableRespectivePanel::Awake() {
    engine::Time::SetTimeScale(1);
    engine::AudioListener::SetPause(false);
}

void EnableRespectivePanel::OnEnable() {
    engine::GameObject& menu = MenuWiring::Field(MenuPanel, "MenuPanel");
    engine::GameObject& garage = MenuWiring::Field(GunSelectionPanel, "GunSelectionPanel");
    engine::GameObject& missions = MenuWiring::Field(MissionSelectionPanel, "MissionSelectionPanel");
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
        default:
            garage.SetActive(false);
            missions.SetActive(false);
            menu.SetActive(true);
            break;
    }
}
