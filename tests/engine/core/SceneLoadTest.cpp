/*
 * Checks how scenes are built in slices, one a frame, and then swapped in at a frame boundary. The
 * fixture registers a plain scene, a sliced one and one that throws halfway; the tests start
 * loads, step frames by hand and watch which objects can be found. Probes write their lifecycle
 * calls into a shared trace, which shows the order in which the old scene goes down and the new
 * one comes up. Frame records give a second view of the same path, as counts per frame.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameEvents.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

using namespace engine;
using twtest::Probe;

namespace {

// This is a global because the builders are free functions that receive only the scene. SetUp
// clears it so that no test sees the calls of another.
std::vector<std::string> g_loadTrace;

// Three slices: 1/3, 2/3, done.
SceneBuild BuildLevel(Scene& scene) {
    scene.CreateObject("First");
    co_yield 1.0f / 3.0f;
    scene.CreateObject("Second");
    co_yield 2.0f / 3.0f;
    // The probe comes in the last slice, and its Awake is expected only after the switch, not when
    // it is added here.
    auto* p = scene.CreateObject("Third")->AddComponent<Probe>();
    p->label = "Third";
    p->trace = &g_loadTrace;
}

// The failure comes in the second slice, when one object already exists, so the test can tell
// whether a half-built scene leaks out.
SceneBuild BuildBroken(Scene& scene) {
    scene.CreateObject("Half");
    co_yield 0.5f;
    throw EngineError("levels.json: level 3: field 'coins' must be a number");
}

class SceneLoadTest : public twtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_loadTrace.clear();
        // The order of these calls sets the build indices: Menu comes first, so LoadScene(0) means
        // Menu.
        SceneManager::AddToBuild("Menu", PlainBuilder([](Scene& s) { s.CreateObject("MenuRoot"); }));
        SceneManager::AddToBuild("GamePlay", BuildLevel);
        SceneManager::AddToBuild("Broken", BuildBroken);
    }
};

}  // namespace

TEST_F(SceneLoadTest, AsyncLoadHoldsAtPointNineAndSwitchesOnTheNextFrame) {
    GameObject* kept = Make("Facade");
    GameObject::DontDestroyOnLoad(kept);
    auto* old = Make("OldThing")->AddComponent<Probe>();
    old->label = "Old";
    old->trace = &g_loadTrace;
    int loadedEvents = 0;
    SceneManager::sceneLoaded().Add([&](Scene& s) {
        ++loadedEvents;
        EXPECT_EQ(s.name(), "GamePlay");
    });

    auto op = SceneManager::LoadSceneAsync("GamePlay");
    ASSERT_TRUE(op);
    op->setAllowSceneActivation(false);
    std::vector<float> progress;
    // Reported progress is the yielded fraction times 0.9: 1/3 gives 0.3, 2/3 gives 0.6 and a
    // finished build gives 0.9. It stays there for the remaining frames because activation is held
    // back.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        progress.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_EQ(progress[2], 0.9f);  // exactly, in single precision
    EXPECT_EQ(progress[5], 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().Find("First"), nullptr);  // built objects are not live yet
    EXPECT_EQ(SceneManager::GetActiveScene().Find("OldThing"), old ? &old->gameObject() : nullptr);

    op->setAllowSceneActivation(true);
    EXPECT_FALSE(op->isDone());  // the switch waits for the frame boundary
    // Dropping the old probe's earlier calls leaves only those made by the switch itself.
    g_loadTrace.clear();
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay");
    EXPECT_NE(GameObject::Find("Third"), nullptr);
    EXPECT_EQ(GameObject::Find("OldThing"), nullptr);
    EXPECT_EQ(GameObject::Find("Facade"), kept);
    EXPECT_EQ(loadedEvents, 1);
    // The old scene is taken down completely before anything in the new one wakes. The new probe
    // then gets its Start and its first updates within the same frame.
    EXPECT_EQ(g_loadTrace, (std::vector<std::string>{"Old:OnDisable", "Old:OnDestroy", "Third:Awake", "Third:OnEnable",
                                                     "Third:Start", "Third:Update", "Third:LateUpdate"}));
}

TEST_F(SceneLoadTest, PlainLoadSwitchesAtTheStartOfTheNextFrame) {
    EXPECT_TRUE(SceneManager::LoadScene(0));
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    Frames(1);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
}

TEST_F(SceneLoadTest, UnknownScenesAndBrokenBuildsAreClearErrors) {
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // Only indices 0 to 2 are registered here, so 9 yields no operation at all, and callers must
    // test the pointer before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync(9), nullptr);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "scene 'Nowhere' is not in the build list"));
    Make("StillHere");
    auto op = SceneManager::LoadSceneAsync("Broken");
    // The build throws on its second frame; the other two leave room for a switch that must not
    // come.
    Frames(4);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "level 3: field 'coins'"));
    EXPECT_NE(GameObject::Find("StillHere"), nullptr);  // nothing half built replaces the scene
    EXPECT_EQ(GameObject::Find("Half"), nullptr);
}

TEST_F(SceneLoadTest, LoadIsNotSlowedByTimeScaleZero) {
    Time::SetTimeScale(0);
    auto op = SceneManager::LoadSceneAsync("GamePlay");
    // Three slices and the switch need four frames, so five are enough if slices advance by frames
    // and not by game time.
    Frames(5);
    EXPECT_TRUE(op->isDone());
}

// Notifications sent while the old scene goes down (a collider's exit, say) must be able to
// tell that the rest of that scene is going too, whatever the order of its roots.
TEST_F(SceneLoadTest, WholeOldSceneReadsDestroyedBeforeAnyDisableStep) {
    auto* first = Make("First")->AddComponent<Probe>();
    GameObject* later = Make("Later");
    Ref<GameObject> laterRef(later);
    bool laterSeenDestroyed = false;
    // The handle must still resolve and the object must already read destroyed. Checking both
    // shows that Later was marked, but not yet freed, when First was disabled.
    first->onDisable = [&](Probe&) { laterSeenDestroyed = laterRef && laterRef->IsDestroyed(); };
    SceneManager::LoadScene("Menu");
    Frames(1);
    EXPECT_TRUE(laterSeenDestroyed);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

// A frame's record says what happened in it: each slice of a build, the switch and the objects
// it switched on, the physics steps; Take leaves the next frame an empty record.
TEST_F(SceneLoadTest, FrameRecordsCountBuildsSwitchesActivationsAndSteps) {
    SceneManager::LoadSceneAsync("GamePlay");
    // Throws away whatever was recorded up to now, so that frame 0 starts from an empty record.
    FrameEvents::Take();
    std::vector<FrameRecord> frames;
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.05);  // two and a half fixed steps a frame
        frames.push_back(FrameEvents::Take());
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(frames[i][FrameEvent::SceneBuildSlices], i < 3 ? 1 : 0);
        EXPECT_EQ(frames[i][FrameEvent::SceneSwitches], i == 3 ? 1 : 0) << "built, it switches on the next frame";
        // First, Second and Third all become active in the frame of the switch, and none while
        // they are being built.
        EXPECT_EQ(frames[i][FrameEvent::ObjectsActivated], i == 3 ? 3 : 0);
    }
    int64_t steps = 0;
    for (const FrameRecord& f : frames) steps += f[FrameEvent::FixedSteps];
    // Four frames of 0.05 s make 0.2 s, which is ten steps of 0.02 s. The sum is checked because
    // half a step is carried over, so single frames differ.
    EXPECT_EQ(steps, 10);
    EXPECT_GE(frames[3][FrameSpan::FixedSteps], 0.0);
    EXPECT_EQ(FrameEvents::Current()[FrameEvent::FixedSteps], 0);
}
