// Rendering costs at 1280x720 through the offscreen driver: an empty frame (clear and present)
// against frames of lit low-poly objects, 2,000 (target: at most 3 times the empty frame) and a
// more typical 500, with and without the shadow map; and the CPU work of gathering a frame.
// Software GL's cost grows with triangles, whatever the batching: see the triangles counter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace {

using namespace engine;

// One engine and offscreen window for the whole run, as a game has.
struct Window {
    Engine engine{Engine::Options{false, 1}};
    std::unique_ptr<Platform> platform;
    Window() {
        PlatformOptions o;
        o.mode = PlatformMode::Offscreen;
        o.size = {1280, 720};
        o.vsync = false;
        platform = std::make_unique<Platform>(engine, o);
        if (!platform->Open()) {
            std::fprintf(stderr, "render_bench: %s\n", platform->error().c_str());
            std::exit(1);
        }
        platform->renderer().SetShadowsAllowed(true);  // measured even where they start off
    }
    static Window& Get() {
        static Window w;
        return w;
    }
    void Clear() {
        for (GameObject* root : engine.ActiveScene().RootObjects()) GameObject::Destroy(root);
        engine.Step(0);
    }
};

double emptyFrameMs = 0;

void Camera(glm::vec3 at, glm::vec3 euler) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition(at);
    cam->transform().SetEulerAngles(euler);
    cam->AddComponent<engine::Camera>()->backgroundColor = {0.5f, 0.7f, 0.9f, 1};
}

// A farm of low-poly things spread over a field in view: crates, posts, bales, trees.
void BuildFarm(int count, bool shadows) {
    RenderSettings::Reset();
    RenderSettings::Current().shadows = shadows;
    RenderSettings::Current().fog = true;
    Camera({0, 14, -32}, {24, 0, 0});
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
    auto ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    ground->mesh = Mesh::Plane({200, 200}, 4);
    ground->sharedMaterial = std::make_shared<Material>("Grass", glm::vec4(0.3f, 0.55f, 0.25f, 1));
    ground->sharedMaterial->SetMainTexture(Texture::Noise(glm::vec4(1), 0.15f, 64, 3, 8));
    ground->sharedMaterial->SetMainTextureScale({20, 20});

    const auto tree = Mesh::Merge(
        {{Mesh::Cylinder(0.15f, 1.2f, 6), glm::translate(glm::mat4(1), {0, 0.6f, 0}), {0.45f, 0.3f, 0.2f, 1}},
         {Mesh::Cone(0.7f, 1.6f, 7), glm::translate(glm::mat4(1), {0, 1.9f, 0}), {0.2f, 0.5f, 0.25f, 1}}},
        "Tree");
    const std::shared_ptr<Mesh> shapes[] = {Mesh::Box({0.8f, 0.8f, 0.8f}), Mesh::Cylinder(0.1f, 1.2f, 6),
                                            Mesh::Faceted(*Mesh::Sphere(0.5f, 8, 5)), tree};
    Random random(5);
    const float spacing = count >= 2000 ? 1.6f : 3.2f;  // the same field, more or less crowded
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("Thing");
        const int perRow = count >= 2000 ? 50 : 25;
        o->transform().SetPosition({(i % perRow) * spacing - 40, 0.4f, (i / perRow) * spacing - 20});
        o->transform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = shapes[i % 4];
        r->sharedMaterial = std::make_shared<Material>("Paint",
                                                       glm::vec4(random.Value(), random.Value(), random.Value(), 1));
    }
}

// Runs frames until the GPU has finished each, so the time is the frame's whole cost.
double MeasureFrames(benchmark::State& state, Window& w) {
    for (int i = 0; i < 3; ++i) w.platform->RunFrame(1.0 / 60);  // uploads and shader warm-up
    w.platform->renderer().Finish();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.platform->RunFrame(1.0 / 60);
        w.platform->renderer().Finish();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        total += ms;
    }
    return total / static_cast<double>(state.iterations());
}

void BM_EmptyFrame(benchmark::State& state) {
    Window& w = Window::Get();
    w.Clear();
    Camera({0, 2, -10}, {0, 0, 0});
    emptyFrameMs = MeasureFrames(state, w);
    state.counters["frame_ms"] = emptyFrameMs;
    w.Clear();
}
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_FrameLitObjects(benchmark::State& state) {
    Window& w = Window::Get();
    w.Clear();
    BuildFarm(static_cast<int>(state.range(0)), state.range(1) != 0);
    const double ms = MeasureFrames(state, w);
    const RenderStats& s = w.platform->renderer().LastFrame();
    state.counters["frame_ms"] = ms;
    state.counters["empty_frame_ms"] = emptyFrameMs;
    state.counters["times_empty"] = emptyFrameMs > 0 ? ms / emptyFrameMs : 0;
    state.counters["drawn"] = s.meshInstances;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["shadow_casters"] = s.shadowCasters;
    w.Clear();
}
BENCHMARK(BM_FrameLitObjects)
    ->ArgNames({"objects", "shadows"})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({500, 0})
    ->Args({500, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The CPU half of that frame alone: gathering, culling, sorting and packing 2,000 instances.
void BM_GatherDrawList2000(benchmark::State& state) {
    Window& w = Window::Get();
    w.Clear();
    BuildFarm(2000, true);
    w.engine.Step(1.0 / 60);
    DrawList list;
    for (auto _ : state) {
        list.Build(engine::Camera::main(), Screen::Aspect());
        benchmark::DoNotOptimize(list.instances.data());
    }
    state.counters["instances"] = static_cast<double>(list.instances.size());
    w.Clear();
}
BENCHMARK(BM_GatherDrawList2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
