/*
 * Checks that unset fields are caught at two moments. When a scene is built, each entry a
 * behaviour lists in Missing() becomes an error line and the behaviour is kept from running. While
 * running, the Configured helpers throw a ConfigurationFault with the same wording. Gates write
 * their steps to a shared trace that SetUp clears before each test, so a gate that was held back
 * shows up as an absence of entries.
 */
#include <gtest/gtest.h>

#include "engine/core/Configured.h"
#include "engine/core/FieldCheck.h"
#include "support/EngineTest.h"

using namespace engine;
using twtest::Probe;

namespace {

// A global, because BuildGates is a plain function that is handed only the scene and cannot pass
// the fixture on to the gates.
std::vector<std::string> g_trace;

// A behaviour with a handle, an array that must cover three entries, and a panel that must
// hold two children; it records every step it is given.
class Gate : public Behaviour {
    TW_COMPONENT(Gate)
public:
    Ref<GameObject> panel;
    std::vector<Ref<GameObject>> posts;
    Ref<Probe> probe;

    // The chain collects faults instead of stopping at the first, and reports them in the order of
    // the calls; the expected error lines below depend on that order.
    std::vector<FieldProblem> Missing() const override {
        return FieldCheck()
            .Children(panel, 2, "panel")
            .EntriesSet(posts, 3, "posts")
            .Carries<Probe>(probe, "probe")
            .Problems();
    }
    void Awake() override { g_trace.push_back(name() + ":Awake"); }
    void Update() override { g_trace.push_back(name() + ":Update"); }
    void OnDestroy() override { g_trace.push_back(name() + ":OnDestroy"); }
};

// The same gate, once with every field set and once with a short array, a one-child panel
// and an unset probe.
void BuildGates(Scene& scene) {
    GameObject* panel = scene.CreateObject("Panel");
    scene.CreateObject("A", panel);
    scene.CreateObject("B", panel);
    GameObject* thin = scene.CreateObject("Thin");
    scene.CreateObject("OnlyChild", thin);
    Probe* probe = scene.CreateObject("Probe")->AddComponent<Probe>();
    GameObject* posts = scene.CreateObject("Posts");

    // Both gates are placed under Posts, which is where the 'Posts/Bad' path in the messages comes
    // from.
    Gate* good = scene.CreateObject("Good", posts)->AddComponent<Gate>();
    good->panel = panel;
    good->probe = probe;
    for (int i = 0; i < 3; ++i) good->posts.emplace_back(scene.CreateObject("Post", posts));

    Gate* bad = scene.CreateObject("Bad", posts)->AddComponent<Gate>();
    bad->panel = thin;
    // Two faults in one array: it is one entry short, and the entry at index 1 is null. The absent
    // third entry is covered by the length message and gets no line of its own.
    bad->posts = {good->posts[0], nullptr};
}

class ConfigurationCheckTest : public twtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_trace.clear();
        SceneManager::AddToBuild("Gates", PlainBuilder(BuildGates));
    }
    // Keeps error lines only, so the exact comparison is not upset by other log output.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const LogEntry& e : log_->Lines())
            if (e.level == LogLevel::Error) out.push_back(e.text);
        return out;
    }
};

}  // namespace

TEST_F(ConfigurationCheckTest, TheBuiltSceneNamesObjectComponentAndFieldOnceAndTheHalfSetBehaviourNeverRuns) {
    ASSERT_TRUE(SceneManager::LoadScene("Gates"));
    // Three frames give the good gate one Awake and three Updates, and give the bad one three
    // chances to run by mistake.
    Frames(3);

    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "configuration fault: 'Posts/Bad' Gate.panel has 1 children, 2 are needed",
                            "configuration fault: 'Posts/Bad' Gate.posts has 2 entries, 3 are needed",
                            "configuration fault: 'Posts/Bad' Gate.posts[1] is not set",
                            "configuration fault: 'Posts/Bad' Gate.probe is not set",
                        }));
    const std::vector<std::string> goodRan{"Good:Awake", "Good:Update", "Good:Update", "Good:Update"};
    EXPECT_EQ(g_trace, goodRan);  // nothing of Bad, not even its create or destroy step

    Gate* bad = GameObject::Find("Bad")->GetComponent<Gate>();
    EXPECT_TRUE(bad->Misconfigured());
    EXPECT_FALSE(GameObject::Find("Good")->GetComponent<Gate>()->Misconfigured());
    bad->SetEnabled(true);  // a menu turning a behaviour on does not start a half-set one
    EXPECT_FALSE(bad->enabled());
    Frames(1);
    // The one new entry is Good's fourth Update, which makes five in all; the refused SetEnabled
    // added nothing.
    EXPECT_EQ(g_trace.size(), goodRan.size() + 1);
    EXPECT_EQ(Errors().size(), 4u);  // reported at the build, not again each frame
}

TEST_F(ConfigurationCheckTest, ARunningBehaviourReachingAPartItLacksThrowsTheSameWording) {
    GameObject* owner = Make("Owner");
    Gate* gate = owner->AddComponent<Gate>();
    GameObject* lone = Make("Lone");
    // Makes three situations with one array: index 0 is set, index 1 is there but null, and index
    // 2 is past the end.
    gate->posts = {lone, nullptr};

    // Returns the text instead of only noting that something was thrown, so the wording can be
    // compared. A call that does not throw yields "no fault", which matches none of the expected
    // messages.
    const auto message = [](const std::function<void()>& reach) {
        try {
            reach();
        } catch (const ConfigurationFault& fault) {
            return std::string(fault.what());
        }
        return std::string("no fault");
    };
    // Entry() is used for the length fault and Object() for the null entry within the array.
    // Indices count from zero, so asking for entry 2 of two entries is already out of range.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { Configured::Entry(*gate, gate->posts, 2, "posts"); }, "Gate.posts has 2 entries, entry 2 is needed"},
        {[&] { Configured::Object(*gate, gate->posts, 1, "posts"); }, "Gate.posts[1] is not set"},
        {[&] { Configured::Target(*gate, gate->panel, "panel"); }, "Gate.panel is not set"},
        {[&] { Configured::Child(*gate, *lone, 0, "posts"); }, "Gate.posts 'Lone' has 0 children, child 0 is needed"},
        {[&] { Configured::Need<Probe>(*gate, *lone, "posts"); }, "Gate.posts 'Lone' has no Probe"},
        {[&] { Configured::Named(*gate, "ClickSound"); }, "Gate.ClickSound is not an active scene object"},
    };
    for (const auto& [reach, expected] : cases) EXPECT_EQ(message(reach), "configuration fault: 'Owner' " + expected);
    // The working case: with index 0 set, the helper hands back the object itself.
    EXPECT_EQ(&Configured::Object(*gate, gate->posts, 0, "posts"), lone);
}
