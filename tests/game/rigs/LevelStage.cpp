/*
 * Assembles the level scene around an inactive host object that carries the level controller. Open
 * fills in the controller's fields first and activates the host last, because activation runs the
 * set-up that reads them. General::CurrentLevel is shared state: Open sets it, and LevelObject and
 * Standing read it again on each call, so changing it later changes what they return.
 */
#include "LevelStage.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelClock.h"
#include "game/state/General.h"

namespace playtest {

namespace {

using engine::GameObject;

// A null parent makes a root object.
GameObject* Obj(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(active);
    return o;
}

template <class T>
T* With(const std::string& name, GameObject* parent = nullptr) {
    return Obj(name, parent)->AddComponent<T>();
}

}  // namespace

// The level must lie between 0 and 24, since the scene has 25 of each per-level object and the
// accessors look them up with at(), which throws beyond the end.
LevelStage LevelStage::Open(const int level, std::vector<GameObject*> vehicles) {
    General::CurrentLevel = level;
    GameObject* host = Obj("UIScript", nullptr, false);
    auto* ui = host->AddComponent<UIScript>();
    host->AddComponent<LevelClock>();  // holds whether the level was won

    ui->LevelsParent = Obj("Levels");
    ui->machineAreaParent = Obj("MachineAreas");
    // The lists run in parallel, with the level as index. Level 7 gets Level7, MachineArea7, a
    // start marker at x = 7, a score of 107 and a blank objective text.
    for (int i = 0; i < 25; ++i) {
        Obj("Level" + std::to_string(i), ui->LevelsParent.Get(), false);
        GameObject* area = Obj("MachineArea" + std::to_string(i), ui->machineAreaParent.Get(), false);
        // The implement is the area's only child here, which is why Standing can take child 0.
        Obj("Implement", area)->tag = "Machine";
        GameObject* marker = Obj("POS" + std::to_string(i));
        marker->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
        ui->POS.emplace_back(marker);
        ui->scoreArray.push_back(100 + i);
        ui->objTextArray.emplace_back();
    }
    for (int crop = 0; crop < 5; ++crop) ui->Fields.emplace_back(Obj("Field" + std::to_string(crop)));
    for (GameObject* v : vehicles) ui->tractorArr.emplace_back(v);

    for (const char* sound : {"SuccessSOUND", "FailSOUND", "ClickSound", "AudioSource", "MachineAttach"}) {
        auto* source = With<engine::AudioSource>(sound);
        // Sources are added to active objects, so automatic play is turned off before a clip is
        // assigned.
        source->playOnAwake = false;
        // 2205 zero samples at 22050 per second in one channel make 0.1 s of silence, so the clip
        // is real but inaudible.
        source->clip = engine::AudioClip::FromPcm(sound, engine::PcmSound{22050, 1, std::vector<int16_t>(2205, 0)});
    }
    ui->loadingScreenBG = Obj("loadingScreenBG");
    ui->objective = Obj("objective", nullptr, false);
    ui->btn_okay = Obj("btn_okay");
    ui->btn_okay->AddComponent<engine::Button>();
    ui->objText = With<engine::Text>("objText");
    ui->scoreText = With<engine::Text>("scoreText");
    ui->TotalEarning = With<engine::Text>("TotalEarning");
    ui->coinSound = Obj("coinSound", nullptr, false);
    ui->btn_pause = Obj("btn_pause");
    ui->dia_success = Obj("dia_success", nullptr, false);
    ui->dia_failed = Obj("dia_failed", nullptr, false);
    ui->dia_pause = Obj("dia_pause", nullptr, false);
    ui->rateUsPopup = Obj("rateUsPopup", nullptr, false);
    ui->rateGroup = Obj("rateGroup", ui->rateUsPopup.Get());
    ui->rateUsResponse = With<engine::Text>("rateUsResponse", ui->rateUsPopup.Get());
    ui->dia_settings = Obj("dia_settings", nullptr, false);
    ui->dia_note = Obj("dia_note", nullptr, false);
    ui->loadingBar = With<engine::Image>("loadingBar", ui->loadingScreenBG.Get());
    ui->Guide1Panel = Obj("Guide1Panel", nullptr, false);
    ui->guide1Text = With<engine::Text>("guide1Text");

    ui->Guide2Panel = Obj("Guide2Panel", nullptr, false);
    // One hidden step object for each of the four texts in guide2_Arr; the two counts must stay
    // equal.
    for (int i = 0; i < 4; ++i) Obj("Guide2Step" + std::to_string(i), ui->Guide2Panel.Get(), false);
    ui->guide2Text = With<engine::Text>("guide2Text");
    ui->guide2_Arr = {"step 0", "step 1", "step 2", "step 3"};

    auto* arrow = Obj("Arrow")->AddComponent<DirectionArrow>();
    for (int i = 0; i < 10; ++i) {
        GameObject* target = Obj("Target" + std::to_string(i));
        // Targets run from x = 100 to x = 1000, well clear of the start markers at x = 0 to 24.
        target->transform().SetPosition({100.0f * (i + 1), 0, 0});
        for (int m = 0; m < 2; ++m) Obj("Marker" + std::to_string(m), target, false);
        arrow->targetsAreas.emplace_back(target);
    }

    // Must stay last: anything wired after this line would come too late for the controller's
    // set-up.
    host->SetActive(true);
    return LevelStage{ui, arrow, std::move(vehicles)};
}

// Open never fills levels or machineArea itself; they come from the controller's set-up, so these
// two accessors work only once the host has been activated.
engine::GameObject& LevelStage::LevelObject() const { return *ui->levels.at(General::CurrentLevel); }

engine::GameObject& LevelStage::Standing() const {
    return ui->machineArea.at(General::CurrentLevel)->transform().GetChild(0);
}

engine::GameObject& LevelStage::Guide2Child(int i) const { return ui->Guide2Panel->transform().GetChild(i); }
engine::GameObject& LevelStage::Target(int i) const { return *arrow->targetsAreas.at(i); }

}  // namespace playtest
