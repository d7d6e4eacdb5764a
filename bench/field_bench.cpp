// A plough working a field: a frame of a field level with its patches (trigger volumes with
// PatchTrigger), the field manager's completion test and a kinematic plough sweeping the rows.
// The figure is the time of one frame, one physics step long; the patches are made fresh again
// each time the plough has done them all, so every frame has patches to count.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/RuntimeBuilder.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "game/field/Manager.h"
#include "game/field/PatchTrigger.h"

namespace {

using namespace engine;

constexpr int kRow = 10;  // patches per row, 2 units apart

struct Field {
    std::unique_ptr<EngineRuntime> runtime = RuntimeBuilder().WithPhysics().Build();
    Engine& engine = runtime->engine();
    Manager* manager = nullptr;
    GameObject* plough = nullptr;
    std::vector<GameObject*> patches;
    long frame = 0;

    explicit Field(int count) {
        GameObject* field = GameObject::Create("Field");
        for (int i = 0; i < count; ++i) {
            GameObject* patch = GameObject::Create("Patch" + std::to_string(i), field);
            patch->transform().SetPosition({2.0f * (i % kRow), 0, 2.0f * (i / kRow)});
            patch->AddComponent<BoxCollider>()->isTrigger = true;
            patch->AddComponent<MeshRenderer>()->SetEnabled(false);
            for (int c = 0; c < 2; ++c)
                GameObject::Create("Crop", patch)->AddComponent<TweenScale>()->SetEnabled(false);
            patch->AddComponent<PatchTrigger>();
            patches.push_back(patch);
        }
        manager = field->AddComponent<Manager>();
        manager->pBar = GameObject::Create("pBar")->AddComponent<Image>();
        manager->sBar = GameObject::Create("sBar")->AddComponent<Image>();
        manager->flag = true;  // the level's controller is not part of this scene
        plough = GameObject::Create("Plough");
        plough->tag = "Plougher";
        plough->AddComponent<BoxCollider>()->size = glm::vec3(0.5f);
        plough->AddComponent<Rigidbody>()->SetKinematic(true);
        engine.Step(0.02);
    }

    // Moves the plough a quarter of a patch on along the rows and runs one frame.
    void Frame() {
        const long steps = static_cast<long>(patches.size()) * 8;
        const long at = frame++ % steps;
        if (at == 0) Reset();
        const float along = static_cast<float>(at) * 0.25f;
        const int row = static_cast<int>(along / (2.0f * kRow));
        plough->transform().SetPosition({along - 2.0f * kRow * row, 0, 2.0f * row});
        engine.Step(0.02);
    }

    void Reset() {
        for (GameObject* p : patches) {
            p->GetComponent<BoxCollider>()->SetEnabled(true);
            p->GetComponent<MeshRenderer>()->SetEnabled(false);
        }
        manager->patchesDone = 0;
    }
};

void BM_PloughFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Field field(static_cast<int>(state.range(0)));
    for (auto _ : state) field.Frame();
    state.counters["patches done"] = field.manager->patchesDone;
    Log::SetEcho(true);
}
BENCHMARK(BM_PloughFrame)->Arg(30)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
