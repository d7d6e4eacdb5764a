// The "GamePlay" scene's costs: building the whole scene (target: at most 30 ms), a headless
// frame of a field level in play with physics (target: median at most 50 us), and a rendered
// 1280x720 frame through the offscreen driver (target: median at most 8 ms and at most 4 times
// an empty frame measured in the same run), with the process's resident memory once a level
// is up (target for a windowed run: at most 150 MB).
//
// `bench_gameplay --shots=DIR` instead saves a picture of one level of each job into DIR, and
// `bench_gameplay --resident` reports the resident memory over a long stay in a level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/level/UIScript.h"
#include "game/scenes/GamePlayScene.h"
#include "game/state/General.h"

namespace {

using namespace engine;

// An engine with the services the scene talks to, headless or rendering offscreen.
struct Game {
    Engine engine;
    PhysicsWorld physics;
    TweenSystem tweens;
    AnimatorSystem animators;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<Platform> platform;

    explicit Game(bool rendered) : engine(Engine::Options{!rendered, 1}) {
        Prefs::UseMemory();
        Prefs::SetInt("LevelTutorial_1", 1);  // frames of plain play, no guide over them
        Prefs::SetInt("LevelTutorial_2", 1);
        Input::Reset();
        engine.AddSubsystem(&Input::Get());
        EventSystem::Install(engine);
        engine.AddSubsystem(&physics);
        engine.AddSubsystem(&tweens);
        engine.AddSubsystem(&animators);
        audio = std::make_unique<AudioSystem>(AudioSystem::MakeMixer(true));
        engine.AddSubsystem(audio.get());
        SceneManager::ClearBuild();
        SceneManager::AddToBuild("Splash", PlainBuilder([](Scene&) {}));
        SceneManager::AddToBuild("Menu", PlainBuilder([](Scene&) {}));
        RegisterGamePlayScene();
        if (!rendered) return;
        PlatformOptions o;
        o.mode = PlatformMode::Offscreen;
        o.size = {1280, 720};
        o.vsync = false;
        platform = std::make_unique<Platform>(engine, o);
        if (!platform->Open()) {
            std::fprintf(stderr, "gameplay_bench: %s\n", platform->error().c_str());
            std::exit(1);
        }
    }
    ~Game() {
        platform.reset();
        EventSystem::Uninstall(engine);
    }
    void Frame(double dt = 1.0 / 60) {
        if (platform)
            platform->RunFrame(dt);
        else
            engine.Step(dt);
    }
    // Loads the level and plays past its objective, as a player pressing OK would.
    void Play(int level) {
        General::CurrentLevel = level;
        SceneManager::LoadScene("GamePlay");
        for (int i = 0; i < 240; ++i) Frame();
        if (UIScript* ui = UIScript::instance.Get()) ui->BtnOk();
        for (int i = 0; i < 60; ++i) Frame();
    }
};

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
    return 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_BuildGamePlayScene(benchmark::State& state) {
    Game game(false);
    General::CurrentLevel = 0;
    game.Play(0);  // models and textures are made once per run; this measures a load
    std::vector<double> ms;
    for (auto _ : state) {
        SceneManager::LoadScene("GamePlay");
        const auto start = std::chrono::steady_clock::now();
        game.engine.Step(0);  // the switch frame: build, create and enable everything
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(ms.back() / 1000);
    }
    state.counters["median_ms"] = Median(ms);
    state.counters["resident_mb"] = ResidentMb();
    state.counters["objects"] = static_cast<double>(SceneManager::GetActiveScene().ObjectCount());
}
BENCHMARK(BM_BuildGamePlayScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_HeadlessFrame(benchmark::State& state) {
    Game game(false);
    game.Play(static_cast<int>(state.range(0)));
    std::vector<double> us;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.engine.Step(1.0 / 60);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(us.back() / 1e6);
    }
    state.counters["median_us"] = Median(us);
}
BENCHMARK(BM_HeadlessFrame)->ArgName("level")->Arg(0)->Arg(13)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

double emptyFrameMs = 0;

std::vector<double> RenderedFrames(benchmark::State& state, Game& game) {
    game.platform->renderer().Finish();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.platform->RunFrame(1.0 / 60);
        game.platform->renderer().Finish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(ms.back() / 1000);
    }
    return ms;
}

Game& RenderedGame() {
    static Game game(true);
    return game;
}

void BM_EmptyFrame(benchmark::State& state) {
    Game& game = RenderedGame();
    SceneManager::LoadScene("Splash");
    game.Frame();
    GameObject::Create("Camera")->AddComponent<Camera>();
    for (int i = 0; i < 3; ++i) game.Frame();
    emptyFrameMs = Median(RenderedFrames(state, game));
    state.counters["median_ms"] = emptyFrameMs;
    state.counters["resident_mb"] = ResidentMb();
}
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RenderedFrame(benchmark::State& state) {
    Game& game = RenderedGame();
    game.Play(static_cast<int>(state.range(0)));
    const double median = Median(RenderedFrames(state, game));
    const RenderStats& s = game.platform->renderer().LastFrame();
    state.counters["median_ms"] = median;
    state.counters["times_empty"] = emptyFrameMs > 0 ? median / emptyFrameMs : 0;
    state.counters["triangles"] = s.triangles;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["resident_mb"] = ResidentMb();
}
BENCHMARK(BM_RenderedFrame)->ArgName("level")->Arg(0)->Arg(13)->Arg(21)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One picture per job, for looking at the farm without a display.
int SaveShots(const std::string& dir) {
    Game game(true);
    for (int level : {0, 6, 12, 18, 24}) {
        game.Play(level);
        game.platform->CaptureNextFrame();
        game.Frame();
        const std::string file = dir + "/level" + std::to_string(level) + ".png";
        if (!game.platform->SaveScreenshot(file)) return 1;
        std::printf("%s\n", file.c_str());
    }
    return 0;
}

// Resident memory over a long stay in one level, to tell a steady level from a growing one.
int ReportResident() {
    Game game(true);
    std::printf("window open: %.0f MB\n", ResidentMb());
    game.Play(0);
    for (int i = 0; i <= 4; ++i) {
        std::printf("level 0 after %d s: %.0f MB\n", i * 10, ResidentMb());
        for (int f = 0; f < 600; ++f) game.Frame();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--shots=", 0) == 0) return SaveShots(std::string(argv[i]).substr(8));
        else if (std::string(argv[i]) == "--resident") return ReportResident();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
