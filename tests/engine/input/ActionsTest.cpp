/*
 * Checks named actions that gather keys, pad controls and on-screen controls into one value.
 * Simulated key, pad and touch input goes into Input and is seen after a poll, while on-screen
 * values are handed straight to Actions and count at once. The tests read an action as a vector, a
 * single value, held or just pressed, and expand hint texts for the device in use. Input and
 * Actions keep global state, so the fixture clears both before and after each test.
 */
#include "engine/input/Actions.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Actions::Clear();
        const glm::vec2 left{-1, 0}, right{1, 0}, ahead{0, 1}, behind{0, -1};
        // Directions are unit vectors that get summed. The text given to OnScreen is the name that
        // hints show for touch.
        Actions::Define("steer", {ActionBinding::Key(SDLK_a, left), ActionBinding::Key(SDLK_d, right),
                                  ActionBinding::Key(SDLK_LEFT, left), ActionBinding::Axis(PadAxis::LeftX),
                                  ActionBinding::OnScreen("arrows")});
        Actions::Define("walk", {ActionBinding::Key(SDLK_w, ahead), ActionBinding::Key(SDLK_a, left),
                                 ActionBinding::Key(SDLK_s, behind), ActionBinding::Key(SDLK_d, right),
                                 ActionBinding::Axis(PadAxis::LeftX, right),
                                 ActionBinding::Axis(PadAxis::LeftY, behind), ActionBinding::OnScreen("the stick")});
        Actions::Define("attach", {ActionBinding::Key(SDLK_e), ActionBinding::Pad(PadButton::Y),
                                   ActionBinding::OnScreen("Attach")});
        // This action has a key and nothing else, which lets the hint cases show what happens on a
        // device without a control for it.
        Actions::Define("handbrake", {ActionBinding::Key(SDLK_SPACE)});
    }
    void TearDown() override {
        Input::Reset();
        Actions::Clear();
    }
    // Stands in for one engine frame: simulated input takes effect here, and a press stops being
    // new at the next call.
    static void Frame() { Input::Get().PollInput(); }
};

TEST_F(ActionsTest, KeysPadAndOnScreenControlsAddUpWithinRange) {
    // An unknown name reads as no input and is not an error.
    EXPECT_EQ(Actions::Vector("nothing such"), glm::vec2(0));
    Input::SimulateKey(SDLK_a, true);
    Frame();
    EXPECT_FLOAT_EQ(Actions::Value("steer"), -1);
    // The sum would be -2 and is clamped to -1.
    Input::SimulateKey(SDLK_LEFT, true);  // two keys for the same way still make full lock, no more
    Frame();
    EXPECT_FLOAT_EQ(Actions::Value("steer"), -1);
    Input::SimulateKey(SDLK_d, true);  // both ways cancel
    Input::SimulateKey(SDLK_LEFT, false);
    Frame();
    EXPECT_FLOAT_EQ(Actions::Value("steer"), 0);
    Input::SimulateKey(SDLK_a, false);
    Input::SimulateKey(SDLK_d, false);
    Input::SimulatePadConnected(true);
    Input::SimulatePadAxis(PadAxis::LeftY, -1);  // a stick pushed forwards reads negative
    Frame();
    EXPECT_NEAR(Actions::Vector("walk").y, 1, 1e-5f);
    // Ahead plus right is (1, 1), about 1.41 long, and is scaled back to length 1.
    Input::SimulateKey(SDLK_d, true);  // diagonal: never longer than a full push
    Frame();
    EXPECT_NEAR(glm::length(Actions::Vector("walk")), 1, 1e-5f);

    Input::Reset();
    // The number identifies the control that pushes. Shares from different controls add up, 0.4 +
    // 0.25 = 0.65, and releasing 7 takes away only its own 0.4.
    Actions::SetOnScreen("steer", 7, {0.4f, 0});
    EXPECT_FLOAT_EQ(Actions::Value("steer"), 0.4f);
    EXPECT_FALSE(Actions::Held("steer")) << "held takes at least a half push";
    Actions::SetOnScreen("steer", 8, {0.25f, 0});
    EXPECT_FLOAT_EQ(Actions::Value("steer"), 0.65f);
    EXPECT_TRUE(Actions::Held("steer"));
    Actions::ReleaseOnScreen(7);
    EXPECT_FLOAT_EQ(Actions::Value("steer"), 0.25f);
    Input::Reset();  // lost focus: every on-screen control lets go too
    EXPECT_FLOAT_EQ(Actions::Value("steer"), 0);
}

TEST_F(ActionsTest, WentDownLastsOneFrameForKeysPadAndOnScreenControls) {
    Input::SimulateKey(SDLK_e, true);
    Frame();
    EXPECT_TRUE(Actions::Down("attach"));
    Frame();
    EXPECT_FALSE(Actions::Down("attach"));
    EXPECT_TRUE(Actions::Held("attach"));
    Input::SimulateKey(SDLK_e, false);
    // The key goes up and the pad button goes down within one poll, so the action is never seen
    // released, yet the pad press still counts as new.
    Input::SimulatePadButton(PadButton::Y, true);
    Frame();
    EXPECT_TRUE(Actions::Down("attach"));
    Input::SimulatePadButton(PadButton::Y, false);
    Frame();
    Actions::SetOnScreen("attach", 3, {1, 0});  // pressed during the frame: down for the rest of it
    EXPECT_TRUE(Actions::Down("attach"));
    // Repeating the same value while the control is held is allowed and starts no press.
    Actions::SetOnScreen("attach", 3, {1, 0});
    Frame();
    EXPECT_FALSE(Actions::Down("attach")) << "still held is no new press";
    // A zero vector lets go, so the next push is a new press even though no frame lies between
    // them.
    Actions::SetOnScreen("attach", 3, {0, 0});
    Actions::SetOnScreen("attach", 3, {1, 0});
    EXPECT_TRUE(Actions::Down("attach"));
}

TEST_F(ActionsTest, HintsNameTheDeviceInUseAndNeverAControlThatIsNotThere) {
    struct Case {
        const char* text;
        InputDevice device;
        const char* shown;
    };
    // A name in braces becomes the control's name on that device. If the device has none, the
    // whole part between middle dots goes, along with its separator, wherever it stands. The form
    // with parentheses puts them around the name; on touch it vanishes together with the spaces
    // before it. Braces that match no action, or never close, stay as written. The steer hint
    // names A/D but not the extra arrow key.
    const Case cases[] = {
        {"{steer} steer", InputDevice::Keyboard, "A/D steer"},
        {"{steer} steer", InputDevice::Pad, "left stick steer"},
        {"{steer} steer", InputDevice::Touch, "arrows steer"},
        {"Walk with {walk}", InputDevice::Keyboard, "Walk with W/A/S/D"},
        {"Walk with {walk}", InputDevice::Pad, "Walk with left stick"},
        {"Attach  {(attach)}", InputDevice::Keyboard, "Attach  (E)"},
        {"Attach  {(attach)}", InputDevice::Pad, "Attach  (Y)"},
        {"Attach  {(attach)}", InputDevice::Touch, "Attach"},
        {"{steer} steer \xC2\xB7 {handbrake} handbrake", InputDevice::Keyboard, "A/D steer \xC2\xB7 Space handbrake"},
        {"{steer} steer \xC2\xB7 {handbrake} handbrake", InputDevice::Touch, "arrows steer"},
        {"{handbrake} handbrake \xC2\xB7 {steer} steer", InputDevice::Pad, "left stick steer"},
        {"Kept {as} written {", InputDevice::Keyboard, "Kept {as} written {"},
    };
    for (const Case& c : cases) EXPECT_EQ(Actions::Expand(c.text, c.device), c.shown) << c.text;
}

TEST_F(ActionsTest, TheLastDeviceUsedDecides) {
    // After a reset the keyboard is the device assumed until something else is used.
    EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard);
    Input::SimulateTouch(1, {10, 10}, true);
    Frame();
    EXPECT_EQ(Input::LastDevice(), InputDevice::Touch);
    Input::SimulatePadConnected(true);
    // Neither connecting the pad nor a deflection of 0.1 takes over from touch, while 0.9 does.
    // Without such a threshold a drifting stick would keep changing the hints.
    Input::SimulatePadAxis(PadAxis::LeftX, 0.1f);  // a stick resting off centre is no use of the pad
    Frame();
    EXPECT_EQ(Input::LastDevice(), InputDevice::Touch);
    Input::SimulatePadAxis(PadAxis::LeftX, 0.9f);
    Frame();
    EXPECT_EQ(Input::LastDevice(), InputDevice::Pad);
    Input::SimulateKey(SDLK_SPACE, true);
    Frame();
    EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard);
}

}  // namespace
}  // namespace engine
