// The user interface's per-frame cost on a menu-sized screen: laying out the canvases,
// finding the widget under a pointer, the UI events phase, and collecting the quads the
// renderer draws (texts already rasterised); plus rasterising one text from scratch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UIFrame.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/UIScreen.h"

namespace {

using namespace engine;

// A canvas with `buttons` labelled buttons in a grid of 10 per row, like a level picker.
struct Menu {
    std::unique_ptr<Engine> engine;
    explicit Menu(int buttons) {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>();
        UIScreen::SetSize({1280, 720});
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        for (int i = 0; i < buttons; ++i) {
            GameObject* o = GameObject::Create("Level" + std::to_string(i), root);
            auto* rt = o->AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0);
            rt->anchoredPosition = {20.0f + (i % 10) * 120.0f, 20.0f + (i / 10) * 60.0f};
            rt->sizeDelta = {110, 50};
            o->AddComponent<Image>();
            o->AddComponent<Button>()->onClick.Add([] {});
            GameObject* label = GameObject::Create("Label", o);
            label->AddComponent<RectTransform>()->Stretch();
            label->AddComponent<Text>()->text = std::to_string(i + 1);
        }
    }
};

void BM_LayoutFrame(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(UIFrame::Build(UIScreen::Size()).nodes.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutFrame)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    const UIFrame frame = UIFrame::Build(UIScreen::Size());
    float x = 0;
    for (auto _ : state) {
        x = x > 1200 ? 0 : x + 37;
        benchmark::DoNotOptimize(UIRaycast::SelectableAt(frame, {x, 45}));
    }
}
BENCHMARK(BM_HitTest)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

// One UI events phase with the mouse moving over the buttons (hover, tints).
void BM_UIEvents(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    Input::Reset();
    float x = 0;
    for (auto _ : state) {
        x = x > 1200 ? 0 : x + 37;
        Input::SimulateMouseMove({x, 45});
        Input::Get().PollInput();
        EventSystem::Get().UIEvents();
    }
    EventSystem::Get().Reset();
}
BENCHMARK(BM_UIEvents)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

// Steady state: every text is cached, so this is layout plus quads.
void BM_CollectOverlay(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    std::vector<OverlayQuad> quads;
    EventSystem::Get().CollectOverlay(OverlayLayer::OnTop, {1280, 720}, quads);  // rasterise once
    for (auto _ : state) {
        quads.clear();
        EventSystem::Get().CollectOverlay(OverlayLayer::OnTop, {1280, 720}, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_CollectOverlay)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

// What a changing text (a timer, a coin count) costs in the frame it changes.
void BM_RasterizeText(benchmark::State& state) {
    TextStyle style;
    style.pixelSize = static_cast<int>(state.range(0));
    const bool emoji = state.range(1) != 0;
    const std::string text = emoji ? "Coins 120 \xF0\x9F\x8C\xBE" : "Coins 120";
    TextRasterizer::Render(text, style);  // open the fonts outside the loop
    for (auto _ : state) benchmark::DoNotOptimize(TextRasterizer::Render(text, style).pixels.data());
}
BENCHMARK(BM_RasterizeText)->Args({24, 0})->Args({24, 1})->Args({48, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
