// The animation phase: animators walking four legs with a footstep event, and position tweens
// ping-ponging, as a field full of animals and bobbing markers would.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/RuntimeBuilder.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenSystem.h"

namespace {

// Measures the animation phase alone, once for animators and once for tweens. Each benchmark
// builds a runtime with just the system it needs, fills it with range(0) objects, runs one whole
// engine step and then times repeated Animate calls. Hooves is the receiver of the walk clip's
// footstep events, which name its Step method as a string.
class Hooves : public engine::Behaviour {
    TW_COMPONENT(Hooves)
    TW_METHODS
public:
    int steps = 0;
    void Step() { ++steps; }
};
// The events find Step by this name, so renaming the method means changing the clip's event
// strings too.
const engine::MethodTable Hooves::methods{TW_METHOD(Hooves, Step)};

// Frames of range(0) animals walking, each with four legs under a body.
void Animators(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto runtime = engine::RuntimeBuilder().WithAnimators().Build();
    engine::Engine& engine = runtime->engine();
    engine::AnimatorSystem& system = *runtime->animators();
    auto walk = std::make_shared<engine::AnimationClip>();
    walk->name = "walk";
    walk->length = 0.8f;
    // Diagonal legs swing together and the two pairs oppose each other: at t = 0.25 the sine is 1,
    // so LegFL and LegBR get 25 and LegFR and LegBL get -25.
    walk->sample = [](engine::AnimatorPose& pose, float t) {
        const float swing = 25 * std::sin(6.2831853f * t);
        pose.Rotate("LegFL", {swing, 0, 0});
        pose.Rotate("LegFR", {-swing, 0, 0});
        pose.Rotate("LegBL", {-swing, 0, 0});
        pose.Rotate("LegBR", {swing, 0, 0});
    };
    walk->events = {{0.2f, "Step"}, {0.6f, "Step"}};
    auto controller = std::make_shared<engine::AnimatorController>("animal");
    // Starts true, so the condition for going from idle, which has no clip, to walk is met from
    // the outset.
    controller->AddParameter("walking", true);
    controller->AddState("idle", nullptr);
    controller->AddState("walk", walk);
    controller->AddTransition("idle", "walk", {{"walking", true}});
    controller->AddTransition("walk", "idle", {{"walking", false}});
    for (int i = 0; i < state.range(0); ++i) {
        auto* animal = engine::GameObject::Create("Ox" + std::to_string(i));
        auto* body = engine::GameObject::Create("Body", animal);
        // These names must match the ones the clip's sample function rotates. Each animal is six
        // objects, so 200 animals make 1200.
        for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) engine::GameObject::Create(leg, body);
        animal->AddComponent<Hooves>();
        animal->AddComponent<engine::Animator>()->SetController(controller);
    }
    // Runs outside the timed loop, which keeps the first frame's work out of the figure.
    engine.Step(1.0 / 60);
    for (auto _ : state) system.Animate();
}
BENCHMARK(Animators)->Arg(10)->Arg(200);

void Tweens(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto runtime = engine::RuntimeBuilder().WithTweens().Build();
    engine::Engine& engine = runtime->engine();
    engine::TweenSystem& system = *runtime->tweens();
    for (int i = 0; i < state.range(0); ++i) {
        auto* t = engine::GameObject::Create("Marker" + std::to_string(i))->AddComponent<engine::TweenPosition>();
        t->to = {0, 0.5f, 0};
        // Ping-pong keeps the markers moving back and forth, so later iterations still have tweens
        // to work on.
        t->style = engine::TweenStyle::PingPong;
        t->ease = engine::TweenEase::EaseInOut;
    }
    engine.Step(1.0 / 60);
    for (auto _ : state) system.Animate();
}
BENCHMARK(Tweens)->Arg(10)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
