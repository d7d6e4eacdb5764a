/*
 * Pins down the order in which behaviours receive their steps, and how handles, lookups, copies
 * and transforms behave as objects change. Probes append "label:step" to the fixture's trace, and
 * an onUpdate hook lets a test change the scene in the middle of a frame. The ordering test runs a
 * table of scenarios, each on a fresh engine, and compares the trace left after set-up.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"

using namespace engine;
using twtest::Probe;

namespace {

class LifecycleTest : public twtest::EngineTest {
public:
    // Fills in the label and trace before the object takes the probe, because on an active object
    // Awake and OnEnable run during Attach(). With AddComponent they would have run before either
    // could be set.
    Probe* Attach(GameObject* o, const std::string& label) {
        auto p = std::make_unique<Probe>();
        p->label = label;
        p->trace = &trace;
        return static_cast<Probe*>(o->Attach(std::move(p)));
    }
    std::vector<std::string> trace;
};

struct Scenario {
    const char* name;
    // Builds the scene before the first frame and returns the frames to run.
    std::function<int(LifecycleTest&, std::vector<std::string>&)> setUp;
    // Holds only what follows the last clear() in setUp, so steps that ran while the scene was
    // being built do not appear.
    std::vector<std::string> expected;
};

}  // namespace

// Each scenario's exact step sequence, recorded after the scene is set up.
TEST_F(LifecycleTest, ScenariosRunTheExactStepSequence) {
    const std::vector<Scenario> scenarios = {
        {"created in a live scene",
         [](LifecycleTest& t, auto& tr) {
             t.Attach(t.Make("A"), "A");
             // Awake and OnEnable have already run inside Attach(), so Start is the first step
             // left to see, and it comes in the first frame only.
             tr.clear();
             return 2;
         },
         {"A:Start", "A:Update", "A:LateUpdate", "A:Update", "A:LateUpdate"}},
        {"activated during another behaviour's update",
         [](LifecycleTest& t, auto& tr) {
             GameObject* b = t.Make("B");
             b->SetActive(false);
             t.Attach(b, "B");
             Probe* a = t.Attach(t.Make("A"), "A");
             // B wakes and is enabled at once, in the middle of A's Update, but gets neither
             // Update nor LateUpdate in that frame. Its Start waits for the beginning of the next
             // one.
             a->onUpdate = [b](Probe& self) {
                 b->SetActive(true);
                 self.onUpdate = nullptr;
             };
             tr.clear();
             return 2;
         },
         {"A:Start", "A:Update", "B:Awake", "B:OnEnable", "A:LateUpdate", "B:Start", "A:Update", "B:Update",
          "A:LateUpdate", "B:LateUpdate"}},
        {"destroying itself during update",
         [](LifecycleTest& t, auto& tr) {
             Probe* a = t.Attach(t.Make("A"), "A");
             t.Attach(t.Make("B"), "B");
             // A loses its LateUpdate in the same frame, yet OnDisable and OnDestroy wait until
             // B's LateUpdate is done. The second frame then runs B alone.
             a->onUpdate = [](Probe& self) { GameObject::Destroy(&self.gameObject()); };
             tr.clear();
             return 2;
         },
         {"A:Start", "B:Start", "A:Update", "B:Update", "B:LateUpdate", "A:OnDisable", "A:OnDestroy", "B:Update",
          "B:LateUpdate"}},
        {"deactivating a parent",
         [](LifecycleTest& t, auto& tr) {
             GameObject* p = t.Make("P");
             t.Attach(p, "P");
             t.Attach(t.Make("C", p), "C");
             Probe* ctl = t.Attach(t.Make("Ctl"), "Ctl");
             // Gets Start out of the way, so the recorded frame shows only the effect of the
             // deactivation.
             t.Frames(1);
             // Ctl was made last, so P and C have had their Update when it switches P off.
             // OnDisable then runs at once, parent before child, and both miss LateUpdate.
             ctl->onUpdate = [p](Probe& self) {
                 p->SetActive(false);
                 self.onUpdate = nullptr;
             };
             tr.clear();
             return 1;
         },
         {"P:Update", "C:Update", "Ctl:Update", "P:OnDisable", "C:OnDisable", "Ctl:LateUpdate"}},
        {"a disabled component wakes but does not start until enabled",
         [](LifecycleTest& t, auto& tr) {
             GameObject* o = t.Make("O");
             o->SetActive(false);
             Probe* p = t.Attach(o, "O");
             // Disabled while its object is still inactive, so activating the object runs Awake
             // but not OnEnable.
             p->SetEnabled(false);
             o->SetActive(true);
             EXPECT_EQ(tr, (std::vector<std::string>{"O:Awake"}));
             t.Frames(1);
             p->SetEnabled(true);
             // Drops whatever enabling ran at once; Start is still to come, in the next frame.
             tr.clear();
             return 1;
         },
         {"O:Start", "O:Update", "O:LateUpdate"}},
    };
    for (const auto& s : scenarios) {
        // The test framework has already called SetUp once and will call TearDown at the end, so
        // this pair keeps the calls balanced while giving each scenario a new engine.
        TearDown();
        SetUp();
        // Cleared after the teardown, since probes of the previous scenario may record their
        // OnDisable and OnDestroy during it.
        trace.clear();
        const int frames = s.setUp(*this, trace);
        Frames(frames);
        EXPECT_EQ(trace, s.expected) << s.name;
    }
}

TEST_F(LifecycleTest, FaultInOneBehaviourIsLoggedWithPathAndOthersRun) {
    GameObject* parent = Make("Rig");
    // Attached before the healthy probe, so the fault comes first in the update order and O:Update
    // shows that the frame went on after it.
    Probe* broken = Attach(Make("Wheel", parent), "W");
    Probe* fine = Attach(Make("Other"), "O");
    broken->onUpdate = [](Probe&) {
        Ref<GameObject> never;
        never->SetActive(false);  // null handle: a configuration fault
    };
    trace.clear();
    Frames(1);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "Probe.Update on 'Rig/Wheel'"));
    EXPECT_NE(std::find(trace.begin(), trace.end(), "O:Update"), trace.end());
    (void)fine;
}

TEST_F(LifecycleTest, RefReadsNullOnceTargetIsFreed) {
    GameObject* o = Make("Gone");
    Ref<GameObject> ref(o);
    // A handle to a component has to go null together with the object that carries it.
    Ref<Probe> probe(Attach(o, "G"));
    GameObject::Destroy(o);
    EXPECT_TRUE(ref);  // freed at the end of the frame, not at once
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    // Testing an empty handle is quiet, but reaching through it throws instead of touching freed
    // memory.
    EXPECT_THROW(probe->Ping(), NullReferenceError);
    // A new object in the freed slot does not revive the handle.
    Make("New");
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyAndPaths) {
    GameObject* canvas = Make("Canvas");
    GameObject* button = Make("btn_pause", canvas);
    GameObject* hidden = Make("Hidden");
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("btn_pause"), button);
    EXPECT_EQ(GameObject::Find("Canvas/btn_pause"), button);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    // The second argument of the scene's own Find includes inactive objects, which the static one
    // leaves out.
    EXPECT_EQ(engine_->ActiveScene().Find("Hidden", true), hidden);
    // The button itself stays switched on; it disappears from the search because its parent is
    // inactive.
    canvas->SetActive(false);
    EXPECT_EQ(GameObject::Find("btn_pause"), nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesChildrenAndComponentsAtPose) {
    GameObject* seed = Make("Seed");
    Make("Husk", seed)->transform().SetLocalPosition({0, 1, 0});
    Attach(seed, "S");
    trace.clear();
    GameObject* copy = GameObject::Instantiate(*seed, {5, 0, 0}, Transform::EulerToQuat({0, 90, 0}));
    EXPECT_EQ(copy->name, "Seed(Clone)");
    ASSERT_EQ(copy->transform().ChildCount(), 1);
    EXPECT_EQ(copy->transform().GetChild(0).name, "Husk");
    // The child sits on the axis of the copy's 90 degree turn, so its height of 1 is unchanged.
    EXPECT_NEAR(copy->transform().GetChild(0).transform().Position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(copy->transform().Position().x, 5.0f, 1e-5f);
    ASSERT_NE(copy->GetComponent<Probe>(), nullptr);
    EXPECT_NE(copy->GetComponent<Probe>(), seed->GetComponent<Probe>());
    // The copied probe took over the label and the trace pointer, so it reports as S. No frame has
    // run, so both steps happened inside Instantiate().
    EXPECT_EQ(trace, (std::vector<std::string>{"S:Awake", "S:OnEnable"}));
}

TEST_F(LifecycleTest, TransformEulerAnglesRoundTripAndFollowParent) {
    GameObject* parent = Make("P");
    GameObject* child = Make("C", parent);
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    child->transform().SetLocalPosition({0, 0, 1});
    const glm::vec3 world = child->transform().Position();
    EXPECT_NEAR(world.x, 11.0f, 1e-5f);  // forward of a parent turned 90 degrees is +X
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);
    // Angles come back in the range 0 to 360, so 350 must not return as -10. The pitches stay away
    // from 90 degrees, where different angles describe the same rotation. The parent's own turn of
    // 90 has to be cancelled out each time.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 45, 0), glm::vec3(0, 270, 15)}) {
        child->transform().SetEulerAngles(e);
        const glm::vec3 back = child->transform().EulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-3f);
        EXPECT_NEAR(back.y, e.y, 1e-3f);
        EXPECT_NEAR(back.z, e.z, 1e-3f);
    }
    GameObject* looker = Make("L");
    // The target is directly opposite the default forward of +Z, so this needs an exact half turn.
    looker->transform().LookAt({0, 0, -5});
    EXPECT_NEAR(looker->transform().Forward().z, -1.0f, 1e-5f);
    // Hanging a parent under its own child would close the hierarchy into a ring, so it is
    // refused. The parent has one child, so index 3 below is out of range and throws too.
    EXPECT_THROW(parent->transform().SetParent(child), EngineError);
    EXPECT_THROW(parent->transform().GetChild(3), EngineError);
}
