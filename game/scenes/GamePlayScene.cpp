/*
 * Builds the playable farm as a coroutine that stops between slices to report progress. The
 * content file is loaded and checked first, then the controller object is made, and then a chain
 * of builders fills one shared GamePlayParts, each using what earlier ones put there. HUD comes
 * before vehicles, and levels follow their parents crop by crop. The key bindings and the final
 * control wiring come last because they refer to finished objects. The content lives in the
 * coroutine's frame, so parts.farm is valid only while the build runs.
 */
#include "game/scenes/GamePlayScene.h"

#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Prefs.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/controls/GameControls.h"
#include "game/controls/GamePlayKeys.h"
#include "game/level/LevelClock.h"
#include "game/level/LevelVehicle.h"
#include "game/level/SceneLoad.h"
#include "game/level/UIScript.h"
#include "game/scenes/FarmAreas.h"
#include "game/scenes/FarmLevels.h"
#include "game/scenes/FarmSeeding.h"
#include "game/scenes/FarmVehicles.h"
#include "game/scenes/FarmWorld.h"
#include "game/scenes/GamePlayControls.h"
#include "game/scenes/GamePlayHud.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/SceneKit.h"
#include "game/state/LevelNumbering.h"
#include "game/vehicles/WinCelebration.h"

namespace {

using engine::GameObject;

constexpr float kLetterPause = 0.03f;  // seconds per typed character of the objective

// Volume is full unless the caller passes one; here only the music does.
engine::AudioSource* Sound(const char* name, const char* clip, bool loop, bool playOnAwake, float volume = 1) {
    auto* source = kit::Empty(name)->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Load(clip);
    source->loop = loop;
    source->playOnAwake = playOnAwake;
    source->volume = volume;
    return source;
}

void BuildSounds() {
    Sound("ClickSound", "click", false, false);
    Sound("SuccessSOUND", "success", false, false);
    Sound("FailSOUND", "fail", false, false);
    Sound("MachineAttach", "attach", false, false);
    // The stored music level counts once the first-run defaults exist; before, full volume.
    const float music = engine::Prefs::GetInt("FirstTime") == 1 ? engine::Prefs::GetFloat("Music") : 1.0f;
    Sound("AudioSource", "music_loop", true, true, music);
}

// Depth-first search that tests the root itself, then each child's subtree in order. The first
// match wins, so a name used twice under the canvas yields the earlier object; a null root or an
// unknown name gives null.
GameObject* Deep(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (GameObject* child : root->transform().Children())
        if (GameObject* found = Deep(child, name)) return found;
    return nullptr;
}

// Finds the HUD's buttons by name, so it needs parts.canvas set and the dialogs on the controller
// filled in. Renaming a button in the HUD without changing it here leaves a null entry in these
// lists.
void BuildKeys(GamePlayParts& parts) {
    UIScript& ui = *parts.ui;
    auto* keys = parts.canvas->AddComponent<GamePlayKeys>();
    GameObject* canvas = parts.canvas;
    for (const char* name : {"btn_resume", "btn_noThanks", "btn_noteOk", "btn_next", "btn_failRestart", "btn_okay",
                             "btn_guide1Ok", "btn_guide2Ok", "btn_settingsBack"})
        keys->confirm.emplace_back(Deep(canvas, name));
    keys->action = {parts.btnAttach, parts.doorBtn};
    keys->implement = {Deep(canvas, "btnDown"), Deep(canvas, "btnUp")};
    keys->pauseButton = ui.btn_pause;
    keys->back = {Deep(canvas, "btn_settingsBack"), Deep(canvas, "btn_resume")};
    keys->dialogs = {ui.objective,  ui.dia_pause, ui.dia_settings, ui.dia_success,
                     ui.dia_failed, ui.dia_note,  ui.rateUsPopup,  ui.loadingScreenBG};
}

// The win's burst: gold and red flakes thrown up and falling back, emitted once.
void BuildWinCelebration(GamePlayParts& parts) {
    GameObject* burst = kit::Empty("winBurst");
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& s = particles->settings;
    // No continuous emission: with the rate at 0, flakes come only from an explicit burst.
    s.rate = 0;
    s.lifetime = 2.4f;
    s.speed = 9;
    s.speedVariation = 0.5f;
    s.spread = 55;
    s.gravity = 0.35f;
    s.drag = 0.6f;
    s.startSize = 0.35f;
    s.endSize = 0.25f;
    s.startColor = {1.0f, 0.84f, 0.2f, 1};
    // Alpha falls from 1 to 0 over the 2.4 second life, so flakes fade out instead of vanishing at
    // once.
    s.endColor = {0.95f, 0.3f, 0.2f, 0};
    s.maxParticles = 200;
    particles->Stop();
    burst->SetActive(false);
    auto* celebration = kit::Empty("WinCelebration")->AddComponent<WinCelebration>();
    celebration->burst = burst;
    // Reads driveCam, which starts null in GamePlayParts, so this must run after the builder that
    // sets it.
    celebration->camera = parts.driveCam->GetComponent<engine::VehicleCamera>();
    celebration->fanfare = Sound("Fanfare", "fanfare", false, false);
}

// The path is taken by value because a coroutine outlives the call that starts it; a reference
// could dangle at the first resume. The scene is held by reference and must outlive the build.
engine::SceneBuild Build(engine::Scene& scene, std::filesystem::path contentFile) {
    // Everything is checked before the first object exists, so bad content builds nothing.
    FarmContentResult loaded = LoadFarmContent(contentFile);
    if (!loaded.content) throw engine::EngineError(loaded.error);
    const FarmContent farm = std::move(*loaded.content);
    (void)scene;
    controls::DefineGameControls();

    GamePlayParts parts;
    parts.farm = &farm;
    // The controller comes first, so its creation step (the level set-up) runs before any other.
    GameObject* host = kit::Empty("UIScript");
    auto* tick = host->AddComponent<engine::AudioSource>();
    tick->clip = engine::AudioClip::Load("tick");
    tick->playOnAwake = false;
    tick->volume = 0.5f;
    UIScript* ui = host->AddComponent<UIScript>();
    parts.ui = ui;
    parts.clock = host->AddComponent<LevelClock>();
    auto* choice = host->AddComponent<LevelVehicle>();
    // Three parallel lists, where the index is the vehicle number; each pass must add to all of
    // them.
    for (const VehicleContent& v : farm.vehicles) {
        choice->names.push_back(v.name);
        choice->prices.push_back(v.price);
        choice->jobs.push_back(v.jobs);
    }
    ui->letterPause = kLetterPause;
    ui->guide1_Arr = farm.guide1;
    ui->guide2_Arr = farm.guide2;
    BuildSounds();
    co_yield 0.05f;

    BuildGamePlayHud(parts);
    co_yield 0.2f;
    BuildFarmVehicles(parts);
    BuildWinCelebration(parts);
    BuildFarmSeeding(parts);
    co_yield 0.35f;
    BuildFarmWorld(parts);
    BuildFarmAreas(parts);
    co_yield 0.5f;
    BuildLevelParents(parts);
    // Levels are numbered crop by crop: with five jobs per crop, crop 2 and job 3 make level 13.
    // Progress climbs by 0.09 per crop, from 0.59 after the first to 0.95 after the fifth.
    for (int crop = 0; crop < LevelNumbering::kCropCount; ++crop) {
        for (int job = 0; job < LevelNumbering::kLevelsPerCrop; ++job)
            BuildFarmLevel(parts, crop * LevelNumbering::kLevelsPerCrop + job);
        co_yield 0.5f + 0.09f * static_cast<float>(crop + 1);
    }
    BuildFarmGround(parts);
    BuildKeys(parts);
    FinishGamePlayControls(parts);
}

}  // namespace

std::filesystem::path GamePlayContentFile() { return engine::Paths::AssetRoot() / "data" / "farm.json"; }

engine::SceneBuild BuildGamePlayScene(engine::Scene& scene, std::filesystem::path contentFile) {
    return Build(scene, std::move(contentFile));
}

engine::SceneBuilder GamePlayBuilder(std::filesystem::path contentFile) {
    // The captured path is const inside the lambda, so each run hands the coroutine its own copy
    // and the builder can be used for repeated loads.
    return [file = std::move(contentFile)](engine::Scene& scene) { return Build(scene, file); };
}

void RegisterGamePlayScene() {
    engine::SceneManager::AddToBuild(BuildScenes::kGamePlayName, GamePlayBuilder(GamePlayContentFile()));
}
