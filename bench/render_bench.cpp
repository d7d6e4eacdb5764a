// Rendering costs at 1280x720 through the offscreen driver: an empty frame (clear and present)
// against frames of lit low-poly objects, 2,000 (target: at most 3 times the empty frame) and a
// more typical 500, with and without the shadow map; a HUD's quads drawn from the atlas against
// each picture drawn alone; and the CPU work of gathering a frame. Frames report their median,
// 95th percentile and ratio to the limit (the same triangles drawn by the minimal one-call pass,
// interleaved), as bench_gameplay does for the game's levels, which it covers: those figures
// need the whole game running, this program the renderer alone.
// Software GL's cost grows with triangles, whatever the batching: see the triangles counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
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

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs frames until the GPU has finished each, so the time is the frame's whole cost; with a
// limit, each frame is followed by the reference pass over its triangles. Returns the median.
double MeasureFrames(benchmark::State& state, Window& w, bool limit = false) {
    Renderer& renderer = w.platform->renderer();
    for (int i = 0; i < 3; ++i) w.platform->RunFrame(1.0 / 60);  // uploads and shader warm-up
    renderer.Finish();
    if (limit) renderer.PrepareReference();
    std::vector<double> ms, reference;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        w.platform->RunFrame(1.0 / 60);
        renderer.Finish();
        ms.push_back(MsSince(start));
        state.SetIterationTime(ms.back() / 1000);
        if (!limit) continue;
        start = std::chrono::steady_clock::now();
        renderer.DrawReference();
        w.platform->Present();
        renderer.Finish();
        reference.push_back(MsSince(start));
    }
    const double median = Percentile(ms, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = Percentile(ms, 0.95);
    if (limit) {
        const double limitMs = Percentile(reference, 0.5);
        state.counters["limit_ms"] = limitMs;
        state.counters["x_limit"] = limitMs > 0 ? median / limitMs : 0;
    }
    return median;
}

void BM_EmptyFrame(benchmark::State& state) {
    Window& w = Window::Get();
    w.Clear();
    Camera({0, 2, -10}, {0, 0, 0});
    emptyFrameMs = MeasureFrames(state, w);
    w.Clear();
}
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_FrameLitObjects(benchmark::State& state) {
    Window& w = Window::Get();
    w.Clear();
    BuildFarm(static_cast<int>(state.range(0)), state.range(1) != 0);
    const double ms = MeasureFrames(state, w, true);
    const RenderStats& s = w.platform->renderer().LastFrame();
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

// A level's HUD over a cleared frame: translucent panels (the touch controls' backs, the map)
// and the pictures on them (texts and icons, a texel to a pixel), about 140,000 pixels as in a
// field level. Frames alternate between the atlas and each picture drawn from its own texture,
// so both see the same load; the empty frame's median is taken off each.
void BM_HudFrame(benchmark::State& state) {
    Window& w = Window::Get();
    w.Clear();
    Camera({0, 2, -10}, {0, 0, 0});
    struct Hud : OverlaySource {
        std::vector<OverlayQuad> quads;
        void CollectOverlay(OverlayLayer layer, glm::vec2, std::vector<OverlayQuad>& out) override {
            if (layer == OverlayLayer::OnTop) out.insert(out.end(), quads.begin(), quads.end());
        }
    } hud;
    const glm::vec4 panels[] = {{20, 20, 124, 124},   {1172, 20, 88, 88},    {25, 535, 150, 150},
                                {195, 535, 150, 150}, {1120, 525, 130, 170}, {970, 565, 130, 130}};
    const glm::ivec4 pictures[] = {{597, 28, 86, 40},   {1203, 43, 26, 42}, {79, 577, 43, 66},   {249, 577, 43, 66},
                                   {1159, 564, 53, 93}, {990, 588, 90, 84}, {472, 667, 336, 26}, {54, 151, 56, 26}};
    Random random(3);
    for (size_t i = 0; i < std::size(panels); ++i) {
        OverlayQuad q;
        q.min = glm::vec2(panels[i]);
        q.max = q.min + glm::vec2(panels[i].z, panels[i].w);
        q.colour = {0.2f, 0.3f, 0.2f, 0.45f};
        hud.quads.push_back(q);
        const glm::ivec4 p = pictures[i];
        std::vector<uint8_t> rgba(static_cast<size_t>(p.z) * p.w * 4);
        for (auto& b : rgba) b = static_cast<uint8_t>(random.Range(0, 256));
        q.min = glm::vec2(p.x, p.y);
        q.max = q.min + glm::vec2(p.z, p.w);
        q.colour = glm::vec4(1);
        q.texture = std::make_shared<Texture>(p.z, p.w, std::move(rgba));
        hud.quads.push_back(q);
    }
    Overlays::Add(&hud);
    Renderer& renderer = w.platform->renderer();
    for (int i = 0; i < 4; ++i) {
        renderer.SetOverlayAtlasUsed(i % 2 == 0);
        w.platform->RunFrame(1.0 / 60);
    }
    renderer.Finish();
    std::vector<double> packed, alone;
    int packedCalls = 0, aloneCalls = 0;
    for (auto _ : state) {
        for (const bool atlas : {true, false}) {
            renderer.SetOverlayAtlasUsed(atlas);
            const auto start = std::chrono::steady_clock::now();
            w.platform->RunFrame(1.0 / 60);
            renderer.Finish();
            (atlas ? packed : alone).push_back(MsSince(start));
            (atlas ? packedCalls : aloneCalls) = renderer.LastFrame().overlayDraws;
        }
        state.SetIterationTime(packed.back() / 1000);
    }
    renderer.SetOverlayAtlasUsed(true);
    Overlays::Remove(&hud);
    state.counters["hud_ms"] = Percentile(packed, 0.5) - emptyFrameMs;
    state.counters["hud_alone_ms"] = Percentile(alone, 0.5) - emptyFrameMs;
    state.counters["calls"] = packedCalls;
    state.counters["calls_alone"] = aloneCalls;
    w.Clear();
}
BENCHMARK(BM_HudFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The CPU half of that frame alone: gathering, culling, sorting and packing 2,000 instances.
void BM_GatherDrawList2000(benchmark::State& state) {
    Window& w = Window::Get();
    w.Clear();
    BuildFarm(2000, true);
    w.engine.Step(1.0 / 60);
    DrawList list;
    for (auto _ : state) {
        list.Build(engine::Camera::main(), Screen::Aspect(), static_cast<float>(Screen::Size().y));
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
