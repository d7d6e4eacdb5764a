// Figures for level play: setting a "GamePlay" scene up for a level, and one frame of play
// with the level's clock running.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelClock.h"
#include "game/level/UIScript.h"
#include "game/state/LevelNumbering.h"

namespace {

using engine::GameObject;

// The active flag is set on each node, so a caller's false takes effect right after creation,
// before components are added by the helpers below.
GameObject* Node(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(active);
    return o;
}

engine::Text* TextNode(const std::string& name, GameObject* parent) {
    return Node(name, parent)->AddComponent<engine::Text>();
}

void AddSound(GameObject& o) {
    auto* s = o.AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    // A hundred zero samples give each source a short, silent clip of its own, named after its
    // object.
    s->clip = engine::AudioClip::FromPcm(o.name, engine::PcmSound{22050, 1, std::vector<int16_t>(100, 0)});
}

// A scene of the size the game's own has for level play: 25 levels, machine areas and markers.
void BuildGamePlay(engine::Scene&) {
    GameObject* host = Node("UI");
    AddSound(*host);
    auto* ui = host->AddComponent<UIScript>();
    for (const char* n : {"ClickSound", "SuccessSOUND", "FailSOUND", "AudioSource"}) AddSound(*Node(n));
    ui->LevelsParent = Node("LevelsParent");
    ui->machineAreaParent = Node("machineAreaParent");
    // One index builds a level, a machine area, a marker, an objective and a score, so the
    // parallel lists all end up kLevelCount long. Entry 3 of each belongs to "Level3". Levels and
    // areas start inactive, while the markers stay active.
    for (int i = 0; i < LevelNumbering::kLevelCount; ++i) {
        Node("Level" + std::to_string(i), ui->LevelsParent.Get(), false);
        Node("MachineArea" + std::to_string(i), ui->machineAreaParent.Get(), false);
        ui->POS.emplace_back(Node("POS" + std::to_string(i)));
        ui->objTextArray.push_back("Plough the whole wheat field before the rain comes");
        ui->scoreArray.push_back(100);
    }
    auto* clock = host->AddComponent<LevelClock>();
    // The clock's limits need one entry per level too, hence the same count as the loop above.
    clock->timeLimitArray.assign(LevelNumbering::kLevelCount, 120.0f);
    for (int i = 0; i < 3; ++i) ui->tractorArr.emplace_back(Node("Tractor" + std::to_string(i), nullptr, false));
    for (int i = 0; i < LevelNumbering::kCropCount; ++i) ui->Fields.emplace_back(Node("Field" + std::to_string(i)));
    GameObject* canvas = Node("Canvas");
    ui->objective = Node("objective", canvas, false);
    ui->objText = TextNode("objText", ui->objective.Get());
    ui->btn_okay = Node("btn_okay", ui->objective.Get());
    ui->btn_okay->AddComponent<engine::Button>();
    ui->loadingScreenBG = Node("loadingScreenBG", canvas);
    ui->loadingBar = Node("loadingBar", ui->loadingScreenBG.Get())->AddComponent<engine::Image>();
    clock->countdownText = TextNode("countdownText", canvas);
    // Each field gets its own inactive node, but all of them are named "panel", so they can be
    // told apart only through the fields, not by name. Even coinSound is a bare node here, with no
    // AudioSource.
    for (auto* field :
         {&ui->coinSound, &ui->btn_pause, &ui->dia_pause, &ui->dia_success, &ui->dia_failed, &ui->dia_settings,
          &ui->dia_note, &ui->rateUsPopup, &ui->rateGroup, &ui->Guide1Panel, &ui->Guide2Panel})
        *field = Node("panel", canvas, false);
    for (auto* field : {&ui->TotalEarning, &ui->scoreText, &ui->rateUsResponse, &ui->guide1Text, &ui->guide2Text})
        *field = TextNode("text", canvas);
}

// The engine member is constructed before the constructor's body runs and destroyed after the
// destructor's body, so the build list is filled and cleared while an engine exists.
struct Session {
    Session() {
        engine::Log::SetEcho(false);
        // Preferences are switched to memory before the first SetInt below, so that write goes
        // there.
        engine::Prefs::UseMemory();
        engine::Analytics::UseMemory();
        engine::Prefs::SetInt("LevelTutorial_1", 1);
        // The build list is static and outlives a Session, so it is emptied before the scene is
        // added.
        engine::SceneManager::ClearBuild();
        engine::SceneManager::AddToBuild("GamePlay", engine::PlainBuilder(BuildGamePlay));
    }
    ~Session() { engine::SceneManager::ClearBuild(); }
    engine::Engine engine;
};

// Building the scene, the controller's creation and start steps, and the switch.
void BM_GamePlaySetUp(benchmark::State& state) {
    Session s;
    for (auto _ : state) {
        engine::SceneManager::LoadScene("GamePlay");
        // The step is timed together with the load, so the figure covers both.
        s.engine.Step(0.02);
    }
}
BENCHMARK(BM_GamePlaySetUp)->Unit(benchmark::kMicrosecond);

// One frame of play: the objective typing and the countdown.
void BM_PlayFrameWithClock(benchmark::State& state) {
    Session s;
    engine::SceneManager::LoadScene("GamePlay");
    // The scene is loaded and stepped once, outside the timed loop, before UIScript::instance is
    // dereferenced.
    s.engine.Step(0.02);
    UIScript::instance->BtnOk();
    // The tiny step keeps the clock from running out during measurement: a million frames advance
    // play by 100 seconds, under the 120 set for each level.
    for (auto _ : state) s.engine.Step(0.0001);
}
BENCHMARK(BM_PlayFrameWithClock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
