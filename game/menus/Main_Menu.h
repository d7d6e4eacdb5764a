#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

// The main menu panel of the "Menu" scene.
class Main_Menu : public engine::Behaviour {
public:
    TW_COMPONENT(Main_Menu)
    TW_METHODS

    engine::Ref<engine::GameObject> SelectionPanel;  // the vehicle selection panel (carries Garrage)
    engine::Ref<engine::GameObject> quitPanel;       // the quit confirmation dialogue
    engine::Ref<engine::GameObject> settingsPanel;   // the settings panel with the level controls
    engine::Ref<engine::Text> TotalEarning;          // shows "TotalScore"
    engine::Ref<engine::Image> soundB;               // sound level display (fill amount = level)
    engine::Ref<engine::Image> musicB;               // music level display (fill amount = level)
    engine::Ref<engine::AudioSource> music;          // the background music, found at start
    engine::Ref<engine::GameObject> storeNotice;     // tells of a damaged or unsavable store
    engine::Ref<engine::Text> storeNoticeText;       // its message

    // The panels, the coin text and the two level images; the store notice may be left out.
    std::vector<engine::FieldProblem> Missing() const override;
    // Overlay canvas, panel number 1, the menu's banner.
    void OnEnable() override;
    // First-run defaults when needed, the music source and the stored levels.
    void Start() override;
    // Back key, sound levels, coin display.
    void Update() override;

    // To the vehicle selection.
    void Play();
    // Settings panel and quit dialogue.
    void Settings();
    void BackFromSettings();
    void Exit();
    void Quit_Yes();
    void Quit_No();
    // Web links: the maker's page, the privacy page, the game's store page.
    void More();
    void Privacy();
    void RateUs();
    // The level buttons.
    void IncSound();
    void DecSound();
    void IncMusic();
    void DecMusic();

    // Writes the first-run defaults of the stored keys that are missing, in their fixed order.
    void FirstTime();
    // Closes the store notice.
    void CloseStoreNotice();
};
