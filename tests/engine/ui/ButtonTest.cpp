/*
 * Feeds simulated mouse, touch, key and gamepad input to a button, runs frames, and checks its
 * clicks, held state, bound actions and tint. The fixture places one button on a canvas and counts
 * its clicks through an action added in SetUp, so tests that look at the count rely on that action
 * staying bound. Simulated input is followed by a frame before its effect is checked, while
 * switching the button off shows at once in its held state and tint. A small recording component
 * serves as the target for actions bound by method pointer or by name.
 */
#include <gtest/gtest.h>

#include "engine/input/Actions.h"
#include "tests/engine/ui/UITest.h"

namespace twtest {
namespace {

using namespace engine;

class ButtonTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        button = MakeButton("btn_play", canvas, {{100, 100}, {200, 150}});
        // Captures the fixture itself, so a test can set clicks back to zero and go on counting
        // without binding again.
        button->onClick.Add([this] { ++clicks; });
    }
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickIsPressAndReleaseOverTheSameButton) {
    Button* other = MakeButton("Other", canvas, {{300, 100}, {400, 150}});
    // Each case starts from a zero count. The fixture's button spans x 100 to 200 and the other
    // 300 to 400, both y 100 to 150, so {150, 125} and {350, 125} are their centres and {99, 125}
    // lies one unit outside the left edge.
    struct Case {
        const char* what;
        std::function<void()> gesture;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it",
         [&] {
             Click({150, 125});
         },
         1},
        {"press and release within one frame",
         [&] {
             Click({150, 125}, 0);
         },
         1},
        {"held for many frames",
         [&] {
             Click({150, 125}, 30);
         },
         1},
        {"slid off before release",
         [&] {
             Click({150, 125}, {350, 125});
         },
         0},
        {"pressed elsewhere, released on it",
         [&] {
             Click({350, 125}, {150, 125});
         },
         0},
        {"pressed beside it",
         [&] {
             Click({99, 125});
         },
         0},
    };
    for (const auto& c : cases) {
        clicks = 0;
        c.gesture();
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
    (void)other;

    // A finger works like the mouse; two fingers on two buttons are independent.
    int otherClicks = 0;
    other->onClick.Add([&] { ++otherClicks; });
    clicks = 0;
    Input::SimulateTouch(1, {150, 125}, true);
    Input::SimulateTouch(2, {350, 125}, true);
    Frame();
    // Finger 2 lifts while finger 1 is still down, so only the other button may click. The first
    // button's click must wait for finger 1 and still arrive, which needs a separate press kept
    // for each finger.
    Input::SimulateTouch(2, {350, 125}, false);
    Frame();
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 0);
    Input::SimulateTouch(1, {150, 125}, false);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWhenSwitchedOffWhileHeld) {
    Input::SimulateMouse({150, 125}, 0, true);
    Frame();
    button->SetInteractable(false);
    Frame();
    // The button is interactable again by the time of the release, so a check made only at that
    // moment would let the click through. The frame run while it was off is what has to cancel the
    // press.
    button->SetInteractable(true);
    Input::SimulateMouse({150, 125}, 0, false);
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, HeldWhilePointerKeyOrPadButtonHoldsIt) {
    // One action with two bindings: either the key or the shoulder button can hold the button
    // down.
    Actions::Define("go", {ActionBinding::Key(SDLK_UP), ActionBinding::Pad(PadButton::RightShoulder)});
    button->holdAction = "go";
    EXPECT_FALSE(button->IsHeld());

    Input::SimulateTouch(4, {150, 125}, true);
    Frame();
    EXPECT_TRUE(button->IsHeld());
    Input::SimulateTouch(4, {600, 600}, false);  // a thumb sliding off a pedal lets go when it lifts
    Frame();
    EXPECT_FALSE(button->IsHeld());

    Input::SimulateKey(SDLK_UP, true);
    Frame();
    EXPECT_TRUE(button->IsHeld());
    Input::SimulateKey(SDLK_UP, false);
    // The key goes up and the pad button goes down before the same frame, so the hold passes from
    // one to the other without a gap.
    Input::SimulatePadButton(PadButton::RightShoulder, true);
    Frame();
    EXPECT_TRUE(button->IsHeld());
    button->SetInteractable(false);
    // Checked without running a frame: IsHeld has to take the switch into account when asked, even
    // though the pad button is still down.
    EXPECT_FALSE(button->IsHeld()) << "a switched-off pedal is never held";
    button->SetInteractable(true);
    Input::SimulatePadButton(PadButton::RightShoulder, false);
    Frame();
    EXPECT_FALSE(button->IsHeld());
    EXPECT_EQ(clicks, 0) << "keys that hold a pedal do not click it";
}

TEST_F(ButtonTest, HeldStateIsWhatBehavioursSeeInTheirUpdate) {
    std::vector<bool> seen;
    auto* probe = Make("Driver")->AddComponent<Probe>();
    // Samples the state from inside another object's update, once per frame. Input simulated
    // before a frame must already show in that frame's sample: one idle frame, two held, one after
    // the release.
    probe->onUpdate = [&](Probe&) { seen.push_back(button->IsHeld()); };
    Frame();
    Input::SimulateMouse({150, 125}, 0, true);
    Frames(2);
    Input::SimulateMouse({150, 125}, 0, false);
    Frame();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false}));
}

// A target for bound actions.
class Recorder : public Behaviour {
    TW_COMPONENT(Recorder)
    TW_METHODS
public:
    // Borrowed from the test, which must set it before an action runs, since Open and Select use
    // it without a null check.
    std::vector<std::string>* trace = nullptr;
    void Open() { trace->push_back("Open"); }
    void Select(int n) { trace->push_back("Select" + std::to_string(n)); }
    // Left out of the method table below, so the tests bind it by pointer and not by name.
    void Fail() { throw EngineError("boom"); }
};
// The names that string binding can find. Their order here is also the order in which the error
// for an unknown name lists them.
const MethodTable Recorder::methods{TW_METHOD(Recorder, Open), TW_METHOD(Recorder, Select)};

TEST_F(ButtonTest, ActionsRunInOrderBoundByMethodByNameOrFunction) {
    std::vector<std::string> trace;
    auto* r = Make("Menu")->AddComponent<Recorder>();
    r->trace = &trace;
    // Drops the counting action from SetUp, so the list holds just what this test adds and the
    // index used with Describe counts from its first action.
    button->onClick.Clear();
    button->onClick.Add(r, &Recorder::Select, 3);
    button->onClick.Add([&] { trace.push_back("fn"); });
    EXPECT_TRUE(button->onClick.Add(r, "Open"));
    EXPECT_TRUE(button->onClick.Add(r, "Select", 7));
    button->onClick.Add(r, &Recorder::Fail);  // one failing action does not stop the rest
    button->onClick.Add(r, &Recorder::Open);

    Click({150, 125});
    EXPECT_EQ(trace, (std::vector<std::string>{"Select3", "fn", "Open", "Select7", "Open"}));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "btn_play"));
    // Index 2 is the third action added, the one bound by the name "Open", after Select and the
    // function.
    EXPECT_EQ(button->onClick.Describe()[2], "Recorder.Open");
}

TEST_F(ButtonTest, UnknownNameOrMissingTargetIsAClearError) {
    auto* r = Make("Menu")->AddComponent<Recorder>();
    std::vector<std::string> trace;
    r->trace = &trace;
    const size_t before = button->onClick.Count();
    EXPECT_FALSE(button->onClick.Add(r, "Opne"));
    EXPECT_FALSE(button->onClick.Add(nullptr, "Open"));
    EXPECT_EQ(button->onClick.Count(), before) << "nothing is bound by a bad name";
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "Recorder on 'Menu' has no operation 'Opne' (it has: Open, Select)"));

    // An action whose target was destroyed is reported at click time; the others still run.
    button->onClick.Add(r, &Recorder::Open);
    GameObject::Destroy(&r->gameObject());
    // The target's object is destroyed and a frame has run before the click, so the action is
    // still in the list but has nothing to call.
    Frame();
    Click({150, 125});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "the target of Recorder is gone"));
}

TEST_F(ButtonTest, PressRunsActionsOnlyWhenClickable) {
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 1);
    struct Case {
        std::function<void(bool)> set;
        const char* reason;
    };
    const Case cases[] = {
        {[&](bool on) { button->SetInteractable(on); }, "not interactable"},
        {[&](bool on) { button->SetEnabled(on); }, "disabled"},
        {[&](bool on) { canvas->SetActive(on); }, "not active"},
    };
    // Each switch is turned back on before the next is tried, so the reason found belongs to that
    // switch alone. Switching off the canvas shows that a parent's state counts too.
    for (const auto& c : cases) {
        c.set(false);
        EXPECT_NE(button->WhyNotClickable().find(c.reason), std::string::npos) << button->WhyNotClickable();
        EXPECT_FALSE(button->Press());
        c.set(true);
        EXPECT_EQ(button->WhyNotClickable(), "");
    }
    // Still the one click from the first Press: the three refused presses ran no action.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "cannot press 'Canvas/btn_play'"));
}

TEST_F(ButtonTest, TintFollowsTheState) {
    auto* image = button->gameObject().GetComponent<Image>();
    // The three colours differ from one another, so a tint taken from the wrong state is noticed.
    button->colours.pressed = {0.5f, 0.5f, 0.5f, 1};
    button->colours.highlighted = {0.9f, 0.9f, 0.9f, 1};
    button->colours.disabled = {1, 1, 1, 0.25f};
    Frame();
    EXPECT_EQ(image->Tint(), button->colours.normal);
    Input::SimulateMouseMove({150, 125});
    Frame();
    EXPECT_EQ(image->Tint(), button->colours.highlighted);
    Input::SimulateMouse({150, 125}, 0, true);
    Frame();
    EXPECT_EQ(image->Tint(), button->colours.pressed);
    Input::SimulateMouse({150, 125}, 0, false);
    button->SetInteractable(false);
    // No frame has run since the switch, so SetInteractable must update the tint itself instead of
    // leaving it to the next update.
    EXPECT_EQ(image->Tint(), button->colours.disabled);
    EXPECT_EQ(image->DrawColour(), glm::vec4(1, 1, 1, 0.25f));
    button->SetEnabled(false);
    EXPECT_EQ(image->Tint(), glm::vec4(1)) << "a removed button leaves its image untinted";
}

}  // namespace
}  // namespace twtest
