// One fixed step of a farm: 200 trigger volumes (field patches, markers) and one vehicle driving
// in circles through them, on a flat ground. The figure is the time of one step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/RuntimeBuilder.h"
#include "engine/vehicle/VehicleController.h"

namespace {

using namespace engine;

// Counts what the vehicle drives into, so the step has notifications to send.
class Counter : public Behaviour {
public:
    long enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

struct Farm {
    std::unique_ptr<EngineRuntime> runtime = RuntimeBuilder().WithInput().WithPhysics().Build();
    Engine& engine = runtime->engine();
    PhysicsWorld& world = *runtime->physics();
    VehicleController* vehicle = nullptr;
    Counter* counter = nullptr;

    explicit Farm(int triggers) {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
        for (int i = 0; i < triggers; ++i) {
            GameObject* patch = GameObject::Create("Patch" + std::to_string(i));
            patch->transform().SetPosition(
                {static_cast<float>(i % 20) * 3.0f - 30, 0.5f, static_cast<float>(i / 20) * 3.0f - 15});
            auto* box = patch->AddComponent<BoxCollider>();
            box->size = {2, 1, 2};
            box->isTrigger = true;
        }
        GameObject* tractor = GameObject::Create("Tractor");
        tractor->transform().SetPosition({0, 1, 0});
        auto* chassis = tractor->AddComponent<BoxCollider>();
        chassis->size = {1.8f, 1, 4};
        chassis->center = {0, 0.3f, 0};
        tractor->AddComponent<Rigidbody>()->mass = 1200;
        vehicle = tractor->AddComponent<VehicleController>();
        counter = tractor->AddComponent<Counter>();
        Input::SimulateKey(SDLK_w, true);
        Input::SimulateKey(SDLK_d, true);
        for (int i = 0; i < 100; ++i) engine.Step(Time::kFixedDeltaTime);  // up to speed, turning
    }
    ~Farm() { Input::Reset(); }
};

// Seconds per iteration (the target for a step is at most 40 us).
benchmark::Counter StepSeconds() {
    return benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A whole engine frame holding exactly one fixed step: fixed update (the vehicle reads its
// input), the physics step with the wheels, and the trigger diff and notifications.
void BM_FixedStepWith200TriggersAndAVehicle(benchmark::State& state) {
    Log::SetEcho(false);
    Farm farm(200);
    const long before = farm.counter->enters;
    for (auto _ : state) farm.engine.Step(Time::kFixedDeltaTime);
    state.counters["step_seconds"] = StepSeconds();
    state.counters["enters_per_s"] = benchmark::Counter(
        static_cast<double>(farm.counter->enters - before) /
        (static_cast<double>(state.iterations()) * Time::kFixedDeltaTime));
    state.counters["speed_kmh"] = farm.vehicle->CurrentSpeed();
}
BENCHMARK(BM_FixedStepWith200TriggersAndAVehicle)->Unit(benchmark::kMicrosecond);

// The physics step alone, for comparison with the whole frame.
void BM_PhysicsStepOnly(benchmark::State& state) {
    Log::SetEcho(false);
    Farm farm(200);
    for (auto _ : state) farm.world.FixedStep();
    state.counters["step_seconds"] = StepSeconds();
}
BENCHMARK(BM_PhysicsStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
