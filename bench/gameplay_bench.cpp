// The "GamePlay" scene's costs: building the whole scene (target: at most 30 ms), a headless
// frame of a field level in play with physics (target: median at most 50 us), and rendered
// 1280x720 frames through the offscreen driver for levels of every crop, at a level's start and
// from inside its field, and fully worked fields (targets on 2 cores: median at most 6 ms, 95th
// percentile at most 8.3 ms, at most 1.2 times the limit; a worked field at most twice the
// unworked one). The limit is the same frame's triangles drawn by a minimal one-call,
// one-shader pass in the same process, each reference frame right after a game frame.
// BM_CoarserLooks times the same frames with and without the crops' coarser looks, alternately,
// and BM_PassInPieces with the 3D pass handed to the rasteriser in pieces and in one.
//
// `bench_gameplay --shots=DIR` instead saves pictures of one level of each job, at its start and
// from inside its field (levels 0 and 18 also fully worked) into DIR,
// `bench_gameplay --triangles` lists each level's drawn triangles by mesh and distance (either
// followed by `--scale=S` draws the 3D pass at S, 0.25 to 1, of the picture's size, and by
// `--levels=A,B,...` looks at those levels instead), and
// `bench_gameplay --resident [--windowed]` reports the resident memory in a level and after
// ten levels in a row (target for a window: at most 120 MB).
// `bench_gameplay --scaled-output [benchmark flags]` runs the rendered frames on an output made
// for a scale that can change, as the game's window with the automatic scale is: no depth
// buffer, the 3D pass always in a target of its own and laid over the output, 1.0 included.
// Without it the output is made for a fixed full size, as offscreen runs are.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ResidentMemory.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/RuntimeBuilder.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenScale.h"
#include "game/field/PatchTrigger.h"
#include "game/level/UIScript.h"
#include "game/scenes/GamePlayScene.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"

namespace {

using namespace engine;

// An engine with the services the scene talks to, headless or rendering offscreen.
bool scaledOutput = false;  // --scaled-output

struct Game {
    std::unique_ptr<EngineRuntime> runtime;
    Engine& engine;
    std::unique_ptr<Platform> platform;

    explicit Game(bool rendered, bool windowed = false)
        : runtime(RuntimeBuilder()
                      .Headless(!rendered)
                      .WithInput()
                      .WithUi()
                      .WithPhysics()
                      .WithTweens()
                      .WithAnimators()
                      .WithAudio([] { return AudioSystem::MakeMixer(true); })
                      .Build()),
          engine(runtime->engine()) {
        Prefs::UseMemory();
        Prefs::SetInt("LevelTutorial_1", 1);  // frames of plain play, no guide over them
        Prefs::SetInt("LevelTutorial_2", 1);
        SceneManager::ClearBuild();
        SceneManager::AddToBuild("Splash", PlainBuilder([](Scene&) {}));
        SceneManager::AddToBuild("Menu", PlainBuilder([](Scene&) {}));
        RegisterGamePlayScene();
        if (!rendered) return;
        PlatformOptions o;
        o.mode = windowed ? PlatformMode::Windowed : PlatformMode::Offscreen;
        o.size = {1280, 720};
        o.vsync = false;
        o.renderScale = scaledOutput ? 0 : 1;  // the cases fix their own scale; this picks the output
        platform = std::make_unique<Platform>(engine, o);
        if (!platform->Open()) {
            std::fprintf(stderr, "gameplay_bench: %s\n", platform->error().c_str());
            std::exit(1);
        }
    }
    ~Game() { platform.reset(); }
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
    state.counters["resident_mb"] = engine::ResidentMegabytes();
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
BENCHMARK(BM_HeadlessFrame)
    ->ArgName("level")
    ->Arg(0)
    ->Arg(13)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

double emptyFrameMs = 0;

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::vector<double> RenderedFrames(benchmark::State& state, Game& game) {
    game.platform->renderer().Finish();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.platform->RunFrame(1.0 / 60);
        game.platform->renderer().Finish();
        ms.push_back(MsSince(start));
        state.SetIterationTime(ms.back() / 1000);
    }
    return ms;
}

// Made once for the whole run and gone before main returns: at exit, the statics it talks
// to may already be gone.
std::unique_ptr<Game> renderedGame;

Game& RenderedGame() {
    if (!renderedGame) renderedGame = std::make_unique<Game>(true);
    return *renderedGame;
}

void BM_EmptyFrame(benchmark::State& state) {
    Game& game = RenderedGame();
    SceneManager::LoadScene("Splash");
    game.Frame();
    GameObject::Create("Camera")->AddComponent<Camera>();
    for (int i = 0; i < 3; ++i) game.Frame();
    emptyFrameMs = Median(RenderedFrames(state, game));
    state.counters["median_ms"] = emptyFrameMs;
    state.counters["resident_mb"] = engine::ResidentMegabytes();
}
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Every patch of the field in its worked look, as at the end of a level's job: where the job
// grows or cuts the crop, its halves end at their tweens' last scale.
void WorkWholeField() {
    const int job = LevelNumbering::JobOf(General::CurrentLevel);
    const bool scaled = job == LevelNumbering::Watering || job == LevelNumbering::Harvesting;
    for (const auto& o : SceneManager::GetActiveScene().Objects()) {
        if (!o->GetComponent<PatchTrigger>()) continue;
        if (auto* r = o->GetComponent<MeshRenderer>()) r->SetEnabled(true);
        if (!scaled) continue;
        for (int i = 0; i < o->transform().ChildCount(); ++i)
            if (auto* tween = o->transform().GetChild(i).GetComponent<TweenScale>())
                o->transform().GetChild(i).transform().SetLocalScale(tween->to);
    }
}

// Puts the level's vehicle at the near end of its field, facing along it, and lets the
// driving camera settle behind it: the view a player has while working the field.
bool DriveIntoField(Game& game) {
    glm::vec3 low(1e9f), high(-1e9f);
    for (const auto& o : SceneManager::GetActiveScene().Objects())
        if (o->GetComponent<PatchTrigger>() && o->activeInHierarchy()) {
            low = glm::min(low, o->transform().Position());
            high = glm::max(high, o->transform().Position());
        }
    UIScript* ui = UIScript::instance.Get();
    if (!ui || low.x > high.x) return false;
    for (const auto& vehicle : ui->tractorArr)
        if (vehicle && vehicle->activeInHierarchy()) {
            // Along the field's long side, from its first eighth, so most of the crop lies ahead.
            const glm::vec3 size = high - low, mid = (low + high) * 0.5f;
            const bool alongX = size.x > size.z;
            glm::vec3 at = alongX ? glm::vec3(low.x + size.x / 8, 0, mid.z) : glm::vec3(mid.x, 0, low.z + size.z / 8);
            at.y = vehicle->transform().Position().y;
            Physics::Teleport(*vehicle, at, Transform::EulerToQuat({0, alongX ? 90.0f : 0.0f, 0}));
            for (int i = 0; i < 120; ++i) game.Frame();
            return true;
        }
    return false;
}

// Arguments: level, whole field worked (0/1), 3D scale in percent, and where the camera is (0 at
// the level's start, 1 in the field as the player works it). Each game frame is followed by the
// reference pass over its triangles, so both see the same machine load.
void BM_RenderedFrame(benchmark::State& state) {
    Game& game = RenderedGame();
    Renderer& renderer = game.platform->renderer();
    renderer.Scale().SetFixed(static_cast<float>(state.range(2)) / 100);
    game.Play(static_cast<int>(state.range(0)));
    if (state.range(3) && !DriveIntoField(game)) state.SkipWithError("the level has no field");
    if (state.range(1)) WorkWholeField();
    renderer.SetCountFragments(true);
    game.Frame();
    renderer.Finish();
    const int64_t fragments = renderer.FragmentsOfLastFrame();
    const RenderStats stats = renderer.LastFrame();
    renderer.PrepareReference();
    renderer.DrawReference();
    renderer.Finish();
    const int64_t referenceFragments = renderer.FragmentsOfLastFrame();
    renderer.SetCountFragments(false);

    // The rasteriser shades a frame's pixels only once it is flushed, so the time to submit
    // (the engine's step and the driver's work on vertices) and the wait after it add up.
    std::vector<double> ms, limit, submit, limitSubmit;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        game.platform->RunFrame(1.0 / 60);
        submit.push_back(MsSince(start));
        renderer.Finish();
        ms.push_back(MsSince(start));
        state.SetIterationTime(ms.back() / 1000);
        start = std::chrono::steady_clock::now();
        renderer.DrawReference();
        game.platform->Present();
        limitSubmit.push_back(MsSince(start));
        renderer.Finish();
        limit.push_back(MsSince(start));
    }
    renderer.Scale().SetFixed(1);
    const double median = Median(ms), limitMedian = Median(limit);
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = Percentile(ms, 0.95);
    state.counters["limit_ms"] = limitMedian;
    state.counters["submit_ms"] = Median(submit);
    state.counters["limit_submit_ms"] = Median(limitSubmit);
    state.counters["x_limit"] = limitMedian > 0 ? median / limitMedian : 0;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["ref_triangles"] = static_cast<double>(renderer.ReferenceTriangles());
    state.counters["fragments"] = static_cast<double>(fragments);
    state.counters["ref_fragments"] = static_cast<double>(referenceFragments);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
    state.counters["ui_draws"] = stats.overlayDraws;
    state.counters["resident_mb"] = engine::ResidentMegabytes();
}
BENCHMARK(BM_RenderedFrame)
    ->ArgNames({"level", "worked", "scale", "field"})
    ->Args({0, 0, 100, 0})
    ->Args({6, 0, 100, 0})
    ->Args({13, 0, 100, 0})
    ->Args({18, 0, 100, 0})
    ->Args({21, 0, 100, 0})
    ->Args({24, 0, 100, 0})
    ->Args({0, 1, 100, 0})
    ->Args({0, 0, 100, 1})
    ->Args({0, 1, 100, 1})
    ->Args({13, 0, 100, 1})
    ->Args({18, 0, 100, 1})
    ->Args({18, 1, 100, 1})
    ->Args({0, 0, 50, 0})
    ->Args({13, 0, 50, 0})
    ->Args({18, 0, 50, 0})
    ->Args({0, 1, 50, 0})
    ->Args({13, 0, 35, 0})
    ->Args({13, 0, 25, 0})
    ->Args({18, 0, 25, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The same frames with and without the coarser looks, alternating frame by frame so both see the
// same machine load. Arguments: level, and where the camera is (as for BM_RenderedFrame).
void BM_CoarserLooks(benchmark::State& state) {
    Game& game = RenderedGame();
    Renderer& renderer = game.platform->renderer();
    game.Play(static_cast<int>(state.range(0)));
    if (state.range(1) && !DriveIntoField(game)) state.SkipWithError("the level has no field");
    std::vector<double> on, off;
    int64_t trianglesOn = 0, trianglesOff = 0;
    bool used = true;
    for (auto _ : state) {
        renderer.SetCoarserLooksUsed(used);
        const auto start = std::chrono::steady_clock::now();
        game.platform->RunFrame(1.0 / 60);
        renderer.Finish();
        (used ? on : off).push_back(MsSince(start));
        state.SetIterationTime((used ? on : off).back() / 1000);
        (used ? trianglesOn : trianglesOff) = renderer.LastFrame().triangles;
        used = !used;
    }
    renderer.SetCoarserLooksUsed(true);
    state.counters["on_ms"] = Median(on);
    state.counters["off_ms"] = Median(off);
    state.counters["on_p95_ms"] = Percentile(on, 0.95);
    state.counters["off_p95_ms"] = Percentile(off, 0.95);
    state.counters["on_per_off"] = Median(off) > 0 ? Median(on) / Median(off) : 0;
    state.counters["triangles_on"] = static_cast<double>(trianglesOn);
    state.counters["triangles_off"] = static_cast<double>(trianglesOff);
}
BENCHMARK(BM_CoarserLooks)
    ->ArgNames({"level", "field"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({6, 0})
    ->Args({13, 0})
    ->Args({13, 1})
    ->Args({18, 0})
    ->Args({18, 1})
    ->Args({21, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The same frames with the 3D pass handed to the rasteriser in pieces (the renderer's default
// here) and in one at its end, alternating frame by frame. Arguments: level, where the camera is
// (as for BM_RenderedFrame), 3D scale in percent.
void BM_PassInPieces(benchmark::State& state) {
    Game& game = RenderedGame();
    Renderer& renderer = game.platform->renderer();
    const int64_t every = renderer.FlushEvery();
    if (every <= 0) state.SkipWithError("this device draws the pass in one piece");
    renderer.Scale().SetFixed(static_cast<float>(state.range(2)) / 100);
    game.Play(static_cast<int>(state.range(0)));
    if (state.range(1) && !DriveIntoField(game)) state.SkipWithError("the level has no field");
    std::vector<double> pieces, whole;
    int flushes = 0;
    bool inPieces = true;
    for (auto _ : state) {
        renderer.SetFlushEvery(inPieces ? every : 0);
        const auto start = std::chrono::steady_clock::now();
        game.platform->RunFrame(1.0 / 60);
        renderer.Finish();
        (inPieces ? pieces : whole).push_back(MsSince(start));
        state.SetIterationTime((inPieces ? pieces : whole).back() / 1000);
        if (inPieces) flushes = renderer.LastFrame().passFlushes;
        inPieces = !inPieces;
    }
    renderer.SetFlushEvery(every);
    renderer.Scale().SetFixed(1);
    state.counters["pieces_ms"] = Median(pieces);
    state.counters["whole_ms"] = Median(whole);
    state.counters["pieces_p95_ms"] = Percentile(pieces, 0.95);
    state.counters["whole_p95_ms"] = Percentile(whole, 0.95);
    state.counters["pieces_per_whole"] = Median(whole) > 0 ? Median(pieces) / Median(whole) : 0;
    state.counters["flushes"] = flushes;
    state.counters["triangles"] = static_cast<double>(renderer.LastFrame().triangles);
}
BENCHMARK(BM_PassInPieces)
    ->ArgNames({"level", "field", "scale"})
    ->Args({0, 1, 100})
    ->Args({18, 1, 100})
    ->Args({0, 1, 25})
    ->Args({13, 0, 25})
    ->Args({18, 1, 25})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

bool SaveShot(Game& game, const std::string& file) {
    game.platform->CaptureNextFrame();
    game.Frame();
    if (!game.platform->SaveScreenshot(file)) return false;
    std::printf("%s\n", file.c_str());
    return true;
}

// Pictures of one level of each job at its start, and from inside the field where the level has
// one (level 0's field also fully worked), for looking at the farm without a display.
int SaveShots(const std::string& dir, float scale, const std::vector<int>& levels) {
    Game game(true);
    game.platform->renderer().Scale().SetFixed(scale);
    for (int level : levels.empty() ? std::vector<int>{0, 6, 12, 13, 18, 24} : levels) {
        game.Play(level);
        const std::string name = dir + "/level" + std::to_string(level);
        if (!SaveShot(game, name + ".png")) return 1;
        if (level == 0) {
            WorkWholeField();  // the field as it looks when its job is done
            if (!SaveShot(game, name + "-worked.png")) return 1;
            game.Play(level);
        }
        if (!DriveIntoField(game)) continue;
        if (!SaveShot(game, name + "-field.png")) return 1;
        if (level != 0 && level != 18) continue;
        WorkWholeField();
        if (!SaveShot(game, name + "-field-worked.png")) return 1;
    }
    return 0;
}

// Where a level's triangles are: each mesh drawn, the calls that drew it, its instances and
// triangles in bands of distance from the camera (to the instance's origin).
void ListTriangles(Renderer& renderer, const char* what) {
    const DrawList& list = renderer.LastDrawList();
    static constexpr float kBands[] = {10, 20, 40, 80};
    struct Row {
        int calls = 0;
        int instances = 0;
        int64_t triangles[5] = {};
    };
    std::map<std::string, Row> rows;
    int64_t total = 0;
    int calls = 0;
    for (const auto* batches : {&list.opaque, &list.transparent})
        for (const MeshBatch& b : *batches) {
            rows[b.mesh->name()].calls++;
            ++calls;
            for (uint32_t i = b.first; i < b.first + b.count; ++i) {
                const MeshInstance& m = list.instances[i];
                const glm::vec3 at(m.rows[0].w, m.rows[1].w, m.rows[2].w);
                const float d = glm::length(at - list.cameraPosition);
                size_t band = 0;
                while (band < 4 && d >= kBands[band]) ++band;
                Row& row = rows[b.mesh->name()];
                row.instances++;
                row.triangles[band] += static_cast<int64_t>(b.mesh->TriangleCount());
                total += static_cast<int64_t>(b.mesh->TriangleCount());
            }
        }
    std::printf("%s: %lld triangles in %d calls\n  %-22s %6s %9s %9s %9s %9s %9s %9s\n", what,
                static_cast<long long>(total), calls, "mesh", "calls", "instances", "<10 m", "10-20", "20-40", "40-80",
                ">80 m");
    for (const auto& [name, row] : rows)
        std::printf("  %-22s %6d %9d %9lld %9lld %9lld %9lld %9lld\n", name.c_str(), row.calls, row.instances,
                    static_cast<long long>(row.triangles[0]), static_cast<long long>(row.triangles[1]),
                    static_cast<long long>(row.triangles[2]), static_cast<long long>(row.triangles[3]),
                    static_cast<long long>(row.triangles[4]));
}

int ReportTriangles(float scale, const std::vector<int>& levels) {
    Game game(true);
    Renderer& renderer = game.platform->renderer();
    renderer.Scale().SetFixed(scale);
    for (int level : levels.empty() ? std::vector<int>{0, 6, 13, 18, 21, 24} : levels) {
        game.Play(level);
        game.Frame();
        const std::string name = "level " + std::to_string(level);
        ListTriangles(renderer, name.c_str());
        if (level == 0) {
            WorkWholeField();
            game.Frame();
            ListTriangles(renderer, "level 0, whole field worked");
            game.Play(level);
        }
        if (!DriveIntoField(game)) continue;
        ListTriangles(renderer, (name + ", in the field").c_str());
        if (level != 0 && level != 18) continue;
        WorkWholeField();
        game.Frame();
        ListTriangles(renderer, (name + ", in the field, whole field worked").c_str());
    }
    return 0;
}

// Resident memory over a stay in one level and after ten levels in a row.
int ReportResident(bool windowed) {
    Game game(true, windowed);
    auto report = [](const char* when) {
        std::printf("%s: %s\n", when, ResidentBreakdown::Measure().Describe().c_str());
    };
    report(windowed ? "windowed, window open" : "offscreen, window open");
    game.Play(0);
    for (int i = 0; i <= 3; ++i) {
        report(("level 0 after " + std::to_string(i * 10) + " s").c_str());
        for (int f = 0; f < 600; ++f) game.Frame();
    }
    for (int level = 1; level < 10; ++level) game.Play(level);
    report("after ten levels");
    for (int f = 0; f < 600; ++f) game.Frame();
    report("ten levels and 10 s more");
    auto ms = [](auto start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    auto start = std::chrono::steady_clock::now();
    const size_t released = ReleaseIdleLibraryCode(IsShaderCompiler);
    std::printf("handing back the idle shader compiler's code: %.1f MB in %.2f ms\n",
                static_cast<double>(released) / (1024.0 * 1024.0), ms(start));
    start = std::chrono::steady_clock::now();
    ReturnFreeHeapPages();
    std::printf("handing back the allocator's free pages: %.2f ms\n", ms(start));
    std::printf("physics pools: at most %zu contact manifolds (pool %d), %zu pooled algorithms (pool %d)\n",
                PhysicsWorld::Current()->PeakManifolds(), PhysicsWorld::kManifoldPoolSize,
                PhysicsWorld::Current()->PeakPooledAlgorithms(), PhysicsWorld::kAlgorithmPoolSize);
    return 0;
}

// The `--scale=S` and `--levels=A,B,...` after argument `at`, if there are: the 3D pass's scale
// and the levels for pictures and triangle counts. False, with a message, when the scale is not
// from 0.25 to 1 or a level is not one of the campaign's.
bool ViewOptions(int argc, char** argv, int at, float& scale, std::vector<int>& levels) {
    scale = 1;
    for (int i = at + 1; i < argc; ++i) {
        const std::string arg = argv[i];
        char* end = nullptr;
        if (arg.rfind("--scale=", 0) == 0) {
            scale = std::strtof(argv[i] + 8, &end);
            if (end == argv[i] + 8 || *end != 0 || !(scale >= 0.25f && scale <= 1.0f)) {
                std::fprintf(stderr, "gameplay_bench: --scale wants a number from 0.25 to 1, not \"%s\"\n",
                             argv[i] + 8);
                return false;
            }
        } else if (arg.rfind("--levels=", 0) == 0) {
            for (const char* at = argv[i] + 9;; at = end + 1) {
                const long level = std::strtol(at, &end, 10);
                if (end == at || (*end != 0 && *end != ',') || level < 0 || level >= LevelNumbering::kLevelCount) {
                    std::fprintf(stderr, "gameplay_bench: --levels wants level numbers from 0 to %d, not \"%s\"\n",
                                 LevelNumbering::kLevelCount - 1, argv[i] + 9);
                    return false;
                }
                levels.push_back(static_cast<int>(level));
                if (*end == 0) break;
            }
        } else {
            std::fprintf(stderr, "gameplay_bench: unknown option \"%s\"\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    float scale = 1;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--scaled-output") {
            scaledOutput = true;
            std::copy(argv + i + 1, argv + argc, argv + i);  // not one of the benchmark library's flags
            --argc;
            --i;
        } else if (std::string(argv[i]).rfind("--shots=", 0) == 0)
            return ViewOptions(argc, argv, i, scale, levels) ? SaveShots(std::string(argv[i]).substr(8), scale, levels)
                                                             : 2;
        else if (std::string(argv[i]) == "--triangles")
            return ViewOptions(argc, argv, i, scale, levels) ? ReportTriangles(scale, levels) : 2;
        else if (std::string(argv[i]) == "--resident")
            return ReportResident(argc > i + 1 && std::string(argv[i + 1]) == "--windowed");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    renderedGame.reset();
    benchmark::Shutdown();
    return 0;
}
