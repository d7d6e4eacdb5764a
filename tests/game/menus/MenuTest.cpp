/*
 * Sets the engine up headless and offline, records ad requests and builds small versions of the
 * three menu panels. The builders return inactive panels, so a test can finish the links between
 * them before it activates one. The lookup helpers search the active scene at each call, so they
 * keep working after a scene change.
 */
#include "MenuTest.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdGuard.h"
#include "game/ads/OrvaneAdsMediation.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Garrage.h"
#include "game/menus/Main_Menu.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MissionSelection.h"
#include "game/state/General.h"

namespace menutest {

using engine::GameObject;

void MenuTest::SetUp() {
    EngineTest::SetUp();
    engine::Application::SetHeadless(true);
    AdGuard::SetReachabilityProbe([] { return false; });
    // A negative id means the operation has none, so it is stored bare; id 0 gives "ShowBanner 0".
    MenuAds::requested().Add(
        [this](const std::string& op, int id) { adCalls.push_back(id < 0 ? op : op + " " + std::to_string(id)); });
}

void MenuTest::MakeCommonObjects() {
    for (const char* name : {"ClickSound", "AudioSource"}) {
        auto* source = GameObject::Create(name)->AddComponent<engine::AudioSource>();
        // Neither source may start by itself, or Clicked would report a click nobody made.
        source->playOnAwake = false;
        // 2205 silent samples at 22050 Hz last 0.1 s, so a click is still playing after the frame
        // that BackKey runs.
        source->clip = engine::AudioClip::FromPcm(name, engine::PcmSound{22050, 1, std::vector<int16_t>(2205, 0)});
    }
    GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
}

// Stops the sound after looking, so a second call returns false until the next click. Ask soon
// after the action, before the 0.1 s clip runs out.
bool MenuTest::Clicked() {
    auto* click = Obj("ClickSound").GetComponent<engine::AudioSource>();
    const bool played = click->isPlaying();
    click->Stop();
    return played;
}

// The frame must run while the key is down; with press and release side by side, no frame would
// see it held.
void MenuTest::BackKey() {
    engine::Input::SimulateKey(SDLK_ESCAPE, true);
    Frames(1);
    engine::Input::SimulateKey(SDLK_ESCAPE, false);
}

// Replaces the offline probe from SetUp. A test that needs a video ready must still call
// Initialize and LoadAds itself.
void MenuTest::WithAds() {
    AdGuard::SetReachabilityProbe([] { return true; });
    GameObject::Create("OrvaneAds")->AddComponent<OrvaneAdsMediation>();
}

namespace {

// Switches the object off before the caller adds components, so their enable steps wait until the
// fields are wired.
GameObject* Inactive(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(false);
    return o;
}

engine::Image* NewImage(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<engine::Image>();
}

engine::Text* NewText(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<engine::Text>();
}

}  // namespace

// garagePanel may be null and filled in later by the caller. The bars and the notice text are
// children of objects made here, so those parents must be assigned first.
Main_Menu* MenuTest::MakeMainMenu(GameObject* garagePanel) {
    GameObject* panel = Inactive("MenuPanel");
    auto* menu = panel->AddComponent<Main_Menu>();
    menu->SelectionPanel = garagePanel;
    menu->settingsPanel = Inactive("settingsPanel", panel);
    menu->quitPanel = Inactive("quitPanel", panel);
    menu->TotalEarning = NewText("TotalEarning", panel);
    menu->soundB = NewImage("soundB", menu->settingsPanel.Get());
    menu->musicB = NewImage("musicB", menu->settingsPanel.Get());
    menu->storeNotice = Inactive("storeNotice", panel);
    menu->storeNoticeText = NewText("storeNoticeText", menu->storeNotice.Get());
    return menu;
}

// Vehicles are matched by index, so prices, tractors, specs and textures all have four entries.
// The tractors are root objects, so hiding the panel does not hide them.
Garrage* MenuTest::MakeGarage(GameObject* menuPanel, GameObject* missionPanel) {
    GameObject* panel = Inactive("GunSelectionPanel");
    auto* garage = panel->AddComponent<Garrage>();
    garage->MainMenuPanel = menuPanel;
    garage->MissionSelectionPanel = missionPanel;
    garage->prices = {0, 0, 0, 0};
    garage->coloredMat = std::make_shared<engine::Material>("Paint");
    for (int i = 0; i < 4; ++i) {
        garage->tractors.emplace_back(Inactive("Tractor" + std::to_string(i)));
        garage->specs.emplace_back(Inactive("Spec" + std::to_string(i), panel));
        garage->coloredTex.push_back(engine::Texture::Solid(glm::vec4(0.2f * static_cast<float>(i))));
    }
    garage->nextBtn = GameObject::Create("nextBtn", panel);
    garage->buyBtn = GameObject::Create("buyBtn", panel);
    garage->lockPic = GameObject::Create("lockPic", panel);
    garage->price = NewText("price", panel);
    garage->TotalEarning = NewText("TotalEarning", panel);
    garage->cashDialog = Inactive("cashDialog", panel);
    garage->buyConfirm = Inactive("buyConfirm", panel);
    garage->buyQuestion = NewText("buyQuestion", garage->buyConfirm.Get());
    garage->celebration = Inactive("celebration", panel);
    garage->vehicleNames = {"Ox team", "Meadow 75"};
    return garage;
}

// Numbers run on through the crops: crop 2, job 3 is 2 * 5 + 3 = 13, so "Level13" and "Rewarded13"
// sit at index 13 of their lists.
MissionSelection* MenuTest::MakeMissions(GameObject* garagePanel) {
    GameObject* panel = Inactive("MissionSelectionPanel");
    auto* missions = panel->AddComponent<MissionSelection>();
    missions->SelectionPanel = garagePanel;
    missions->modePanel = GameObject::Create("modePanel", panel);
    missions->loadingUI = Inactive("loadingUI", panel);
    missions->loadingBar = NewImage("loadingBar", missions->loadingUI.Get());
    missions->loadingBar->SetFillAmount(0);
    missions->TotalEarning = NewText("TotalEarning", panel);
    missions->rewardedDialogue = Inactive("rewardedDialogue", panel);
    missions->rewardedDialogueText = NewText("rewardedDialogueText", missions->rewardedDialogue.Get());
    for (int crop = 0; crop < 5; ++crop) {
        GameObject* levels = Inactive("LevelPanel" + std::to_string(crop), panel);
        missions->panels.emplace_back(levels);
        for (int job = 0; job < 5; ++job) {
            const std::string n = std::to_string(crop * 5 + job);
            GameObject* button = GameObject::Create("Level" + n, levels);
            // Starts disabled, so a level that turns out clickable was enabled by the panel.
            button->AddComponent<engine::Button>()->SetEnabled(false);
            // The tests reach the highlight as child 0 and the lock as child 5, so this order must
            // hold.
            for (const char* child : {"Highlight", "Number", "Job", "Spare1", "Spare2", "Lock"})
                GameObject::Create(child, button);
            button->transform().GetChild(0).SetActive(false);
            missions->Buttons.emplace_back(button);
            GameObject* rewarded = GameObject::Create("Rewarded" + n, levels);
            rewarded->AddComponent<engine::Button>();
            missions->rewardedBtns.emplace_back(rewarded);
        }
    }
    return missions;
}

// Returns the first live match, inactive objects included; give the full path where a name is used
// twice. A missing object throws, so the failure names the path.
GameObject& MenuTest::Obj(const std::string& path) const {
    for (const auto& o : engine_->ActiveScene().Objects())
        if (!o->IsDestroyed() && (o->Path() == path || o->name == path)) return *o;
    throw engine::EngineError("test: no object " + path);
}

engine::Image& MenuTest::ImageOf(const std::string& path) const { return *Obj(path).GetComponent<engine::Image>(); }

// The reference points into the component, so copy the text if it must outlast the object.
const std::string& MenuTest::TextOf(const std::string& path) const {
    return Obj(path).GetComponent<engine::Text>()->text;
}

}  // namespace menutest
