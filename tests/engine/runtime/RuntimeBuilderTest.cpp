#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/RuntimeBuilder.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// A caller's own subsystem: notes its frame steps and when it joins and leaves.
template <FramePhase P>
class Noting : public Subsystem {
public:
    FramePhase Phase() const override { return P; }
    void PollInput() override { Trace().push_back(Name() + ":PollInput"); }
    void Attached(Engine&) override { Trace().push_back(Name() + ":Attached"); }
    void Detached(Engine&) override { Trace().push_back(Name() + ":Detached"); }

private:
    static std::string Name() { return P == FramePhase::Record ? "record" : "mediation"; }
};

}  // namespace

// The game's own subsystems join through the same door as the engine's, in phase order
// whatever order they were given in; the runtime holds what was asked for and nothing else.
TEST(RuntimeBuilderTest, BuildsWhatWasAskedInPhaseOrder) {
    Trace().clear();
    {
        const auto rt = RuntimeBuilder()
                            .With<Noting<FramePhase::Record>>()
                            .With<Noting<FramePhase::Mediation>>()
                            .WithPhysics()
                            .WithAudio([] { return std::make_unique<NullMixer>(); })
                            .Build();
        EXPECT_TRUE(rt->headless());
        EXPECT_NE(rt->physics(), nullptr);
        EXPECT_EQ(PhysicsWorld::Current(), rt->physics());
        ASSERT_NE(rt->audio(), nullptr);
        EXPECT_NE(rt->audio()->Recorder(), nullptr);
        EXPECT_EQ(rt->tweens(), nullptr);
        EXPECT_EQ(rt->animators(), nullptr);
        EXPECT_EQ(rt->renderer(), nullptr);
        EXPECT_TRUE(rt->engine().HasSubsystem(rt->physics()));
        EXPECT_FALSE(rt->engine().HasSubsystem(&Input::Get()));
        rt->engine().Step(1.0 / 60);
        EXPECT_EQ(Trace(), (std::vector<std::string>{"record:Attached", "mediation:Attached", "mediation:PollInput",
                                                     "record:PollInput"}));
        Trace().clear();
    }
    // Let go in reverse frame order.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"record:Detached", "mediation:Detached"}));
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
}

// One description builds runtime after runtime; each starts the engine afresh and ends with its
// scenes first, while the physics world their bodies belong to still exists.
TEST(RuntimeBuilderTest, ADescriptionBuildsFreshRuntimesThatEndSceneFirst) {
    const RuntimeBuilder everything = RuntimeBuilder().Seed(7).WithEverything();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const auto rt = everything.Build();
        for (const Subsystem* s : std::vector<const Subsystem*>{rt->physics(), rt->tweens(), rt->animators(),
                                                                rt->audio(), rt->renderer(), &Input::Get()})
            EXPECT_TRUE(s && rt->engine().HasSubsystem(s));
        GameObject* crate = GameObject::Create("Crate");
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>();
        rt->engine().Step(0.02);
        EXPECT_EQ(rt->physics()->BodyCount(), 1u);

        rt->SetRenderer(nullptr);
        EXPECT_EQ(rt->renderer(), nullptr);
    }
    EXPECT_EQ(Engine::Instance(), nullptr);
}

TEST(RuntimeBuilderTest, RefusesASecondEngineAndAMakerOfNothing) {
    const RuntimeBuilder empty = RuntimeBuilder().With([] { return std::unique_ptr<Subsystem>(); });
    EXPECT_THROW(empty.Build(), EngineError);
    EXPECT_EQ(Engine::Instance(), nullptr) << "a runtime that failed to build leaves no engine behind";
    EXPECT_THROW(RuntimeBuilder().With(nullptr), EngineError);

    const auto rt = RuntimeBuilder().Build();
    EXPECT_THROW(RuntimeBuilder().Build(), EngineError);
    EXPECT_EQ(Engine::Instance(), &rt->engine());
}
