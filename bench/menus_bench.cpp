// The menus' figures: building the "Menu" scene, one idle frame of each panel, and the
// mission selection's lock refresh after a rewarded unlock.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Application.h"
#include "engine/store/Prefs.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Main_Menu.h"
#include "game/menus/MissionSelection.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SplashScene.h"

namespace {

// A headless engine with the splash and menu in the build and "Menu" loaded on a panel.
struct MenuWorld {
    explicit MenuWorld(int panel) {
        engine::Log::SetEcho(false);
        engine::Prefs::UseMemory();
        engine::Application::SetHeadless(true);
        Main_Menu().FirstTime();
        engine::SceneManager::ClearBuild();
        RegisterSplashScene();
        RegisterMenuScene();
        EnableRespectivePanel::menuPanelNum = panel;
        engine::SceneManager::LoadScene("Menu");
        for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
    }
    ~MenuWorld() { engine::SceneManager::ClearBuild(); }
    engine::Engine engine;
};

void BM_BuildMenuScene(benchmark::State& state) {
    MenuWorld world(1);
    for (auto _ : state) {
        engine::SceneManager::LoadScene("Menu");
        world.engine.Step(1.0 / 60);
    }
}
BENCHMARK(BM_BuildMenuScene)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
    MenuWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.engine.Step(1.0 / 60);
}
BENCHMARK(BM_MenuFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_RewardedUnlockRefresh(benchmark::State& state) {
    MenuWorld world(3);
    MissionSelection& missions = *MissionSelection::instance;
    for (auto _ : state) {
        missions.ShowUnlockRewarded(7);
        missions.OnRewardedCompleted();
    }
}
BENCHMARK(BM_RewardedUnlockRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
