/*
 * These tests step an AnimatorSystem through frames of fixed length and check the state, the pose
 * and the events that result. A controller holds the states and transitions and may be shared,
 * while each animator keeps its own parameters, current state and time. Most tests use a walk clip
 * of one second that swings a leg by a sine, so that frames of 0.25 s land on angles known in
 * advance. Events in a clip call methods of Hoof by name, and Hoof records them for the checks.
 */
#include <glm/gtc/constants.hpp>
#include <glm/gtc/epsilon.hpp>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace twtest {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::LogLevel;

// Receives animation events and counts them.
class Hoof : public engine::Behaviour {
    TW_COMPONENT(Hoof)
    TW_METHODS
public:
    // Keeps the argument of every call, so a test can check the value passed as well as the count.
    std::vector<int> steps;
    int moos = 0;
    // Runs inside the event call itself, which lets a test change the animator while its events
    // are still being fired.
    std::function<void()> onMoo;
    void Step(int foot) { steps.push_back(foot); }
    void Moo() {
        ++moos;
        if (onMoo) onMoo();
    }
};
// Events carry the method's name as text, so a method has to be listed here for a clip to reach
// it.
const engine::MethodTable Hoof::methods{TW_METHOD(Hoof, Step), TW_METHOD(Hoof, Moo)};

// An ox with a leg under its body, walking and idling on a shared controller.
class AnimatorTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->AddSubsystem(&system_);
        auto walk = std::make_shared<AnimationClip>();
        walk->name = "walk";
        walk->length = 1;
        walk->loop = true;
        // The pitch is 30 * sin(2 * pi * t) degrees: 30 at 0.25 s, 0 at 0.5 s and -30 at 0.75 s.
        walk->sample = [](engine::AnimatorPose& pose, float t) {
            pose.Rotate("LegFL", {30 * std::sin(2 * glm::pi<float>() * t), 0, 0});
        };
        // Halfway through each pass, Step is called with 7.
        walk->events = {{0.5f, "Step", 7}};
        walkClip_ = walk;
        controller_ = std::make_shared<AnimatorController>("ox");
        controller_->AddParameter("walking");
        // A state may have no clip. The parts then stay in their rest pose.
        controller_->AddState("idle", nullptr);
        controller_->AddState("walk", walk);
        // A condition pairs a parameter with the value it must have for the transition to be
        // taken.
        controller_->AddTransition("idle", "walk", {{"walking", true}});
        controller_->AddTransition("walk", "idle", {{"walking", false}});
    }
    // Builds the ox and points leg_ and hoof_ at its parts, so after a second call they refer to
    // the newer ox. Hoof is added before the controller is set, because on an awake object the
    // clips' events are checked against its behaviours at that moment.
    engine::Animator* Ox(const std::string& name = "Ox") {
        auto* ox = Make(name);
        auto* body = Make("Body", ox);
        leg_ = Make("LegFL", body);
        // An offset other than zero lets a test notice if rotating the leg also moved it.
        leg_->transform().SetLocalPosition({0.3f, -0.5f, 0.4f});
        hoof_ = ox->AddComponent<Hoof>();
        auto* a = ox->AddComponent<engine::Animator>();
        a->SetController(controller_);
        return a;
    }
    // The leg's swing in degrees, -180..180.
    float LegPitch() const {
        const float x = leg_->transform().LocalEulerAngles().x;
        // Turns the upper half of the circle into negative angles: 330 becomes -30.
        return x > 180 ? x - 360 : x;
    }

    engine::AnimatorSystem system_;
    std::shared_ptr<AnimationClip> walkClip_;
    std::shared_ptr<AnimatorController> controller_;
    engine::GameObject* leg_ = nullptr;
    Hoof* hoof_ = nullptr;
};

TEST_F(AnimatorTest, FollowsTransitionsOnBoolsAndPosesNamedParts) {
    auto* ox = Ox();
    Frames(1, 0.25);
    EXPECT_EQ(ox->CurrentStateName(), "idle");
    EXPECT_FLOAT_EQ(LegPitch(), 0);

    ox->SetBool("walking", true);
    EXPECT_TRUE(ox->GetBool("walking"));
    Frames(1, 0.25);  // into "walk", a quarter of the way through its swing
    EXPECT_TRUE(ox->IsInState("walk"));
    EXPECT_NEAR(LegPitch(), 30, 1e-3);
    // Two more frames bring the clip to 0.75 s, the far end of the swing.
    Frames(2, 0.25);
    EXPECT_NEAR(LegPitch(), -30, 1e-3);
    EXPECT_EQ(leg_->transform().LocalPosition(), glm::vec3(0.3f, -0.5f, 0.4f));  // only turned

    ox->SetBool("walking", false);
    Frames(1, 0.25);
    EXPECT_TRUE(ox->IsInState("idle"));
    // The idle state poses nothing, so the leg must go back to its rest rotation, the identity,
    // and not keep the last angle of the walk.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(leg_->transform().LocalRotation(), glm::quat(1, 0, 0, 0), 1e-6f)));
}

TEST_F(AnimatorTest, EventsCallOperationsByNameOncePerPassEvenWhenAFrameJumpsOverThem) {
    auto* ox = Ox();
    ox->SetBool("walking", true);
    Frames(1, 0.25);
    EXPECT_TRUE(hoof_->steps.empty());
    Frames(1, 0.25);  // exactly at 0.5
    EXPECT_EQ(hoof_->steps, std::vector<int>{7});
    Frames(3, 0.25);  // to 1.25: the next pass is at 1.5
    EXPECT_EQ(hoof_->steps.size(), 1u);

    hoof_->steps.clear();
    // A frame of 0.25 s now advances the clip by 2.5 s, more than two whole passes.
    engine::Time::SetTimeScale(10);
    Frames(1, 0.25);  // 1.25 -> 3.75 passes 1.5, 2.5 and 3.5 in one frame
    EXPECT_EQ(hoof_->steps, (std::vector<int>{7, 7, 7}));
    // With time standing still the clip stays at 3.75 s, and no event may fire again however many
    // frames run.
    engine::Time::SetTimeScale(0);
    Frames(5, 0.25);
    EXPECT_EQ(hoof_->steps.size(), 3u);
}

TEST_F(AnimatorTest, ClipThatDoesNotLoopFiresItsEndEventOnceAndLeavesByExitTime) {
    auto moo = std::make_shared<AnimationClip>();
    moo->name = "moo";
    moo->length = 0.5f;
    moo->loop = false;
    // One event sits on each edge of the clip. The first must fire although the first frame
    // already ends at 0.25 s, and the last when the time reaches 0.5 s exactly.
    moo->events = {{0, "Moo"}, {0.5f, "Moo"}};
    controller_->AddState("moo", moo);
    controller_->AddParameter("call");
    controller_->AddTransition("idle", "moo", {{"call", true}});
    // There is no condition, only an exit time, given as a fraction of the clip: 1.0 means all of
    // its 0.5 s.
    controller_->AddTransition("moo", "idle", {}, 1.0f);
    auto* ox = Ox();
    ox->SetBool("call", true);
    Frames(1, 0.25);
    EXPECT_EQ(hoof_->moos, 1);  // the event at the very start
    // Cleared before the clip ends; left true, it would send the ox from idle straight back into
    // "moo".
    ox->SetBool("call", false);
    Frames(1, 0.25);
    EXPECT_EQ(hoof_->moos, 2);
    // The clip's end is reached in this frame, but the transition is taken in the next one, as
    // transitions are looked at before time advances.
    EXPECT_TRUE(ox->IsInState("moo"));
    Frames(1, 0.25);
    EXPECT_TRUE(ox->IsInState("idle"));
    Frames(4, 0.25);
    EXPECT_EQ(hoof_->moos, 2);
}

TEST_F(AnimatorTest, ControllerIsSharedAndSwappableAtRunTime) {
    auto* a = Ox("OxA");
    // Kept aside because the next Ox() call points leg_ at the other animal.
    auto* legA = leg_;
    auto* b = Ox("OxB");
    a->SetBool("walking", true);
    Frames(2, 0.25);
    EXPECT_TRUE(a->IsInState("walk"));
    EXPECT_TRUE(b->IsInState("idle"));  // parameters belong to each animator

    auto cart = std::make_shared<AnimatorController>("cart");
    cart->AddParameter("walking");
    auto roll = std::make_shared<AnimationClip>();
    roll->name = "roll";
    roll->sample = [](engine::AnimatorPose& pose, float t) { pose.Move("Body", {0, 0, t}); };
    cart->AddState("rolling", roll);
    a->SetController(cart);
    EXPECT_EQ(a->controller(), cart);
    EXPECT_TRUE(a->GetBool("walking"));  // carried over: both controllers have it
    Frames(1, 0.25);
    EXPECT_TRUE(a->IsInState("rolling"));
    // The body is the leg's parent. Its z equals the clip time, so 0.25 shows that the new
    // controller began at zero; carrying on from the walk's 0.5 s would give 0.75.
    EXPECT_FLOAT_EQ(legA->transform().Parent()->transform().LocalPosition().z, 0.25f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(legA->transform().LocalRotation(), glm::quat(1, 0, 0, 0), 1e-6f)));
    EXPECT_TRUE(b->IsInState("idle"));
    EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

TEST_F(AnimatorTest, UnknownNamesAreReported) {
    auto* ox = Ox();
    ox->SetBool("running", true);
    ox->SetBool("running", false);
    // An unknown parameter reads as false. The two warnings are one for "running", though it was
    // set twice, and one for "flying".
    EXPECT_FALSE(ox->GetBool("flying"));
    EXPECT_EQ(log_->Count(LogLevel::Warning), 2);  // once per name
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "controller 'ox' has no parameter 'running'"));

    auto broken = std::make_shared<AnimatorController>("broken");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "graze";
    // Hoof has Moo but not Chew, so only the latter may be reported.
    clip->events = {{0.2f, "Chew"}, {0.4f, "Moo"}};
    broken->AddState("graze", clip);
    // This transition has two faults, its target and its parameter, and both must be named.
    broken->AddTransition("graze", "sleep", {{"tired", true}});
    broken->AddTransition("nap", "graze", {});
    ox->SetController(broken);  // found here, not when the clip gets there
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "event 'Chew' of clip 'graze' names an operation that no behaviour"));
    EXPECT_FALSE(log_->Contains(LogLevel::Error, "'Moo'"));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "unknown state 'sleep'"));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "unknown parameter 'tired'"));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "transition from unknown state 'nap'"));
    // The next two frames reach 0.5 s and so pass both events. The unknown one must stay silent,
    // having been reported already, while Moo is still called.
    const int errors = log_->Count(LogLevel::Error);
    Frames(2, 0.25);  // passing the event reports nothing new
    EXPECT_EQ(log_->Count(LogLevel::Error), errors);
    EXPECT_EQ(hoof_->moos, 1);

    EXPECT_FALSE(ox->Play("sleep"));
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "no state 'sleep'"));
}

TEST_F(AnimatorTest, ControllerAssignedDuringASceneBuildIsCheckedOnceTheObjectWakes) {
    engine::SceneManager::AddToBuild(
        "Farm", engine::PlainBuilder([this](engine::Scene& s) {
            auto* ox = s.CreateObject("Ox");
            ox->AddComponent<engine::Animator>()->SetController(controller_);  // before its receiver is added
            ox->AddComponent<Hoof>();
        }));
    engine::SceneManager::LoadScene("Farm");
    Frames(1);
    auto* ox = engine::GameObject::Find("Ox");
    ASSERT_TRUE(ox);
    EXPECT_TRUE(ox->GetComponent<engine::Animator>()->IsInState("idle"));
    // The walk clip names Step, so a check made at SetController, before Hoof existed, would have
    // logged an error here.
    EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

TEST_F(AnimatorTest, AnEventThatMovesTheAnimatorElsewhereStopsTheRestOfThatPass) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "startle";
    // Both events fall within a single frame of 0.25 s. The first one sends the ox to idle, so the
    // second belongs to a state already left and must not fire.
    clip->events = {{0.1f, "Moo"}, {0.2f, "Step", 1}};
    controller_->AddState("startle", clip);
    auto* ox = Ox();
    hoof_->onMoo = [ox] { ox->Play("idle"); };
    ox->Play("startle");
    Frames(1, 0.25);
    EXPECT_EQ(hoof_->moos, 1);
    EXPECT_TRUE(hoof_->steps.empty());
    EXPECT_TRUE(ox->IsInState("idle"));
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnParts) {
    auto* original = Ox();
    auto* originalLeg = leg_;
    // The original is animated for a frame before it is copied, so the copy is taken from an
    // animator already in use.
    Frames(1, 0.25);
    auto* copy = engine::GameObject::Instantiate(original->gameObject())->GetComponent<engine::Animator>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->controller(), controller_);
    copy->SetBool("walking", true);
    Frames(1, 0.25);
    EXPECT_TRUE(copy->IsInState("walk"));
    EXPECT_TRUE(original->IsInState("idle"));
    // LegPitch() reads leg_, so it is pointed at the copy's leg. The copy has to find its parts in
    // its own hierarchy; otherwise it would turn the original's leg.
    leg_ = copy->gameObject().transform().Find("Body")->transform().Find("LegFL");
    EXPECT_NEAR(LegPitch(), 30, 1e-3);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(originalLeg->transform().LocalRotation(), glm::quat(1, 0, 0, 0), 1e-6f)));
}

TEST_F(AnimatorTest, HoldsStillWhileDisabled) {
    auto* ox = Ox();
    ox->SetBool("walking", true);
    Frames(1, 0.25);
    ox->SetEnabled(false);
    Frames(4, 0.25);
    // One second of frames went by without moving the clip. Once enabled it goes on from 0.25 to
    // 0.5 s and does not catch up on the time missed.
    EXPECT_DOUBLE_EQ(ox->StateTime(), 0.25);
    EXPECT_NEAR(LegPitch(), 30, 1e-3);
    ox->SetEnabled(true);
    Frames(1, 0.25);
    EXPECT_DOUBLE_EQ(ox->StateTime(), 0.5);
}

}  // namespace
}  // namespace twtest
