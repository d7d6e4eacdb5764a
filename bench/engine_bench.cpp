// Frame-loop costs: idle behaviours and a large queue of delayed calls.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

class Idle : public engine::Behaviour {
public:
    TW_COMPONENT(Idle)
    TW_METHODS
    void Update() override {}
    void Tick() {}
};
const engine::MethodTable Idle::methods{TW_METHOD(Idle, Tick)};

// Engine::Step with 1,000 active behaviours that do nothing (target: at most 20 us a frame).
void BM_StepThousandIdleBehaviours(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
    e.Step(1.0 / 60);
    for (auto _ : state) e.Step(1.0 / 60);
    state.counters["behaviours"] = 1000;
}
BENCHMARK(BM_StepThousandIdleBehaviours)->Unit(benchmark::kMicrosecond);

// A frame while 10,000 delayed calls wait (none due): their cost is the queue's, not a scan.
void BM_StepTenThousandPendingCalls(benchmark::State& state) {
    engine::Engine e;
    auto* idle = engine::GameObject::Create("scheduler")->AddComponent<Idle>();
    for (int i = 0; i < 10000; ++i) idle->Invoke("Tick", 1.0e7f + static_cast<float>(i));  // never due while measured
    e.Step(1.0 / 60);
    for (auto _ : state) e.Step(1.0 / 60);
    state.counters["pending"] = static_cast<double>(e.PendingInvokeCount());
}
BENCHMARK(BM_StepTenThousandPendingCalls)->Unit(benchmark::kMicrosecond);

// Scheduling and running 10,000 delayed calls that fall due over 100 frames.
void BM_RunTenThousandDelayedCalls(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine e;
        auto* idle = engine::GameObject::Create("scheduler")->AddComponent<Idle>();
        for (int i = 0; i < 10000; ++i) idle->Invoke("Tick", static_cast<float>(i % 100) / 60.0f);
        for (int f = 0; f < 101; ++f) e.Step(1.0 / 60);
        benchmark::DoNotOptimize(e.PendingInvokeCount());
    }
}
BENCHMARK(BM_RunTenThousandDelayedCalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
