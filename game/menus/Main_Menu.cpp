/*
 * Drives the first menu screen, with the coins and the first-run defaults kept in Prefs rather
 * than here. Start fills in absent defaults before it loads the sound levels; Update then applies
 * those levels and redraws the coins every frame. The button handlers each show or hide a panel,
 * open a link, quit or step a level. Play hands control to the garage panel, which takes both
 * activating its object and enabling its behaviour.
 */
#include "game/menus/Main_Menu.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCheck.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/GameLinks.h"
#include "game/level/SceneSound.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Garrage.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MenuCanvas.h"
#include "game/menus/SoundLevels.h"
#include "game/state/LevelNumbering.h"

using engine::Prefs;

const engine::MethodTable Main_Menu::methods{
    TW_METHOD(Main_Menu, Play),     TW_METHOD(Main_Menu, Settings),  TW_METHOD(Main_Menu, BackFromSettings),
    TW_METHOD(Main_Menu, Exit),     TW_METHOD(Main_Menu, Quit_Yes),  TW_METHOD(Main_Menu, Quit_No),
    TW_METHOD(Main_Menu, More),     TW_METHOD(Main_Menu, Privacy),   TW_METHOD(Main_Menu, RateUs),
    TW_METHOD(Main_Menu, IncSound), TW_METHOD(Main_Menu, DecSound),  TW_METHOD(Main_Menu, IncMusic),
    TW_METHOD(Main_Menu, DecMusic), TW_METHOD(Main_Menu, FirstTime), TW_METHOD(Main_Menu, CloseStoreNotice),
};

std::vector<engine::FieldProblem> Main_Menu::Missing() const {
    return engine::FieldCheck()
        .Carries<Garrage>(SelectionPanel, "SelectionPanel")
        .Set(quitPanel, "quitPanel")
        .Set(settingsPanel, "settingsPanel")
        .Set(TotalEarning, "TotalEarning")
        .Set(soundB, "soundB")
        .Set(musicB, "musicB")
        .Problems();
}

void Main_Menu::OnEnable() {
    MenuCanvas::SetMode(*this, engine::Canvas::RenderMode::Overlay);
    EnableRespectivePanel::menuPanelNum = 1;
    MenuAds::ShowBanner();
}

void Main_Menu::Start() {
    // Any value but 1 counts as a first run. The defaults go in before SoundLevels::Load, so that
    // a new player's volumes are already stored when it runs.
    if (Prefs::GetInt("FirstTime") != 1) FirstTime();
    SoundLevels::Load(*this, *soundB, *musicB, music);
    // Damage found in the store, or a run that cannot save, is told the first time the menu opens.
    if (storeNotice && storeNoticeText) {
        // The notice is taken only once both of its objects are known to exist, so a menu built
        // without them does not take a message it cannot show.
        if (const auto notice = Prefs::TakeNotice()) {
            storeNoticeText->text = notice->Text();
            storeNotice->SetActive(true);
        }
    }
}

void Main_Menu::Update() {
    // A second press leaves the quit dialogue open, since this only ever shows it; Quit_No is what
    // hides it.
    if (engine::Input::BackKeyDown()) {
        SceneSound::Play(*this, "ClickSound");
        settingsPanel->SetActive(false);
        quitPanel->SetActive(true);
    }
    SoundLevels::Apply(*this, *soundB, *musicB, music);
    TotalEarning->text = std::to_string(Prefs::GetInt("TotalScore"));
}

// The object is activated and Garrage enabled as separate steps, because a disabled behaviour
// stays idle even on an active object. This panel switches off both for itself, so whatever
// returns to the main menu has to switch both on again.
void Main_Menu::Play() {
    EnableRespectivePanel::menuPanelNum = 2;
    SceneSound::Play(*this, "ClickSound");
    gameObject().SetActive(false);
    SetEnabled(false);
    SelectionPanel->SetActive(true);
    SelectionPanel->GetComponent<Garrage>()->SetEnabled(true);
    MenuCanvas::SetMode(*this, engine::Canvas::RenderMode::Camera);
    MenuAds::ShowInterstitial();
}

void Main_Menu::Settings() {
    SceneSound::Play(*this, "ClickSound");
    settingsPanel->SetActive(true);
}

void Main_Menu::BackFromSettings() {
    SceneSound::Play(*this, "ClickSound");
    settingsPanel->SetActive(false);
}

void Main_Menu::Exit() {
    SceneSound::Play(*this, "ClickSound");
    quitPanel->SetActive(true);
}

void Main_Menu::Quit_No() {
    SceneSound::Play(*this, "ClickSound");
    quitPanel->SetActive(false);
}

void Main_Menu::Quit_Yes() {
    SceneSound::Play(*this, "ClickSound");
    engine::Application::Quit();
}

void Main_Menu::More() {
    SceneSound::Play(*this, "ClickSound");
    GameLinks::Open("developerPage");
}

void Main_Menu::Privacy() {
    SceneSound::Play(*this, "ClickSound");
    GameLinks::Open("privacyPolicy");
}

void Main_Menu::RateUs() {
    SceneSound::Play(*this, "ClickSound");
    GameLinks::Open("storePage");
}

void Main_Menu::IncSound() { SoundLevels::Increase(*this, *soundB); }
void Main_Menu::DecSound() { SoundLevels::Decrease(*this, *soundB); }
void Main_Menu::IncMusic() { SoundLevels::Increase(*this, *musicB); }
void Main_Menu::DecMusic() { SoundLevels::Decrease(*this, *musicB); }

void Main_Menu::FirstTime() {
    // Only keys that are missing get their first-run value: a store that lost "FirstTime" (or
    // holds it with another type) still holds the player's unlocks, prices and volumes, and a
    // default must never lock a level again or reset a level the player chose.
    auto fillInt = [](const std::string& key, int value) {
        // Presence is tested, not the value: a stored lock of 0 means unlocked and has to survive,
        // which a test for zero would miss.
        if (!Prefs::HasKey(key)) Prefs::SetInt(key, value);
    };
    auto fillFloat = [](const std::string& key, float value) {
        if (!Prefs::HasKey(key)) Prefs::SetFloat(key, value);
    };
    Prefs::SetInt("FirstTime", 1);
    fillFloat("Volume", 1.0f);
    fillFloat("Music", 1.0f);
    // Vehicle 0 costs nothing and so has no key. As an example, a store that lost "FirstTime" but
    // holds 5000 under "tractorPrice_02" keeps the 5000, while the other two keys get 8000 and
    // 20000 if they are absent.
    fillInt("tractorPrice_01", 8000);
    fillInt("tractorPrice_02", 13000);
    fillInt("tractorPrice_03", 20000);
    for (int n = 0; n < LevelNumbering::kLevelCount; ++n) fillInt("lvl_lockstate" + std::to_string(n), 1);
    // Unlocking the first level of each crop lowers nothing, so it is written either way.
    for (int n = 0; n < LevelNumbering::kLevelCount; n += LevelNumbering::kLevelsPerCrop)
        Prefs::SetInt("lvl_lockstate" + std::to_string(n), 0);
}

void Main_Menu::CloseStoreNotice() {
    SceneSound::Play(*this, "ClickSound");
    // The notice is optional and not covered by Missing, hence the test here that the other panels
    // do without.
    if (storeNotice) storeNotice->SetActive(false);
}
