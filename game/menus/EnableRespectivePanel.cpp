#include "game/menus/EnableRespectivePanel.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Configured.h"
#include "engine/core/Time.h"

void EnableRespectivePanel::Awake() {
    engine::Time::SetTimeScale(1);
    engine::AudioListener::SetPause(false);
}

void EnableRespectivePanel::OnEnable() {
    engine::GameObject& menu = engine::Configured::Target(*this, MenuPanel, "MenuPanel");
    engine::GameObject& garage = engine::Configured::Target(*this, GunSelectionPanel, "GunSelectionPanel");
    engine::GameObject& missions = engine::Configured::Target(*this, MissionSelectionPanel, "MissionSelectionPanel");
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
