/*
 * Drives Input through the Simulate calls and through raw SDL events given to HandleEvent, then
 * checks what the getters return. Both routes only queue, so the tests queue something, call Frame
 * to poll, and read the result before the next poll clears the edges. The input state is shared
 * between tests, which is why the fixture resets it on both sides. The plug-in test uses a virtual
 * SDL joystick and skips itself when the controller subsystem does not start.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Input::Reset();
        Input::SetDeadZone(Input::kDefaultDeadZone);
    }
    static void Frame() { Input::Get().PollInput(); }
    LogCapture log;
};

// One kind of digital input: how to press it and how to read it.
struct Digital {
    std::string name;
    std::function<void(bool)> set;
    std::function<bool()> held, down, up;
};

// Lets the edge tests run the same steps on a key, a pad button and a mouse button. The lambdas
// capture nothing and go straight to Input's static calls.
std::vector<Digital> Digitals() {
    return {
        {"key", [](bool d) { Input::SimulateKey(SDLK_w, d); }, [] { return Input::GetKey(SDLK_w); },
         [] { return Input::GetKeyDown(SDLK_w); }, [] { return Input::GetKeyUp(SDLK_w); }},
        {"pad", [](bool d) { Input::SimulatePadButton(PadButton::X, d); },
         [] { return Input::GetPadButton(PadButton::X); }, [] { return Input::GetPadButtonDown(PadButton::X); },
         [] { return Input::GetPadButtonUp(PadButton::X); }},
        {"mouse",
         [](bool d) {
             // The position stays the same for press and release, so only the button state
             // changes.
             Input::SimulateMouse({5, 5}, 1, d);
         },
         [] { return Input::GetMouseButton(1); }, [] { return Input::GetMouseButtonDown(1); },
         [] { return Input::GetMouseButtonUp(1); }},
    };
}

// Traced by poll: the first shows held and down, the second only held, the third ignores the
// repeated press, the fourth shows up, and the fifth shows nothing. Each input ends released
// before the next kind starts.
TEST_F(InputTest, EdgesLastExactlyOneFrameAndEventsWaitForThePoll) {
    for (const auto& d : Digitals()) {
        SCOPED_TRACE(d.name);
        d.set(true);
        EXPECT_FALSE(d.held()) << "queued events must not show before the poll";
        Frame();
        EXPECT_TRUE(d.held());
        EXPECT_TRUE(d.down());
        Frame();
        EXPECT_TRUE(d.held());
        EXPECT_FALSE(d.down());
        d.set(true);  // pressing what is held again is no new edge
        Frame();
        EXPECT_FALSE(d.down());
        d.set(false);
        Frame();
        EXPECT_FALSE(d.held());
        EXPECT_TRUE(d.up());
        Frame();
        EXPECT_FALSE(d.up());
    }
}

TEST_F(InputTest, TapWithinOneFrameShowsBothEdges) {
    for (const auto& d : Digitals()) {
        SCOPED_TRACE(d.name);
        // Both changes are queued before a single poll. Comparing only the held state from one
        // poll to the next would miss this tap, since it is false before and after.
        d.set(true);
        d.set(false);
        Frame();
        EXPECT_TRUE(d.down());
        EXPECT_TRUE(d.up());
        EXPECT_FALSE(d.held());
    }
}

TEST_F(InputTest, LostFocusReleasesEverythingAndKeyRepeatIsNoNewPress) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    Input::HandleEvent(e);
    Input::SimulatePadButton(PadButton::A, true);
    Frame();
    ASSERT_TRUE(Input::GetKeyDown(SDLK_SPACE));

    // A window event names what happened in window.event, so the type alone would not say that
    // focus was lost.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleEvent(focus);
    Frame();
    EXPECT_FALSE(Input::GetKey(SDLK_SPACE));
    EXPECT_FALSE(Input::GetPadButton(PadButton::A));

    // The key is still down on the keyboard and repeats: that is not a fresh press.
    e.key.repeat = 1;
    // The repeat must not bring the key back as held either; after the release by lost focus it
    // stays up.
    Input::HandleEvent(e);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_FALSE(Input::GetKey(SDLK_SPACE));
}

TEST_F(InputTest, StickDeadZoneAndTriggerRange) {
    struct Case {
        PadAxis axis;
        float raw, expected;
    };
    // Stick values inside the dead zone become 0 and the rest is stretched to the full range: with
    // a dead zone of 0.2, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A raw 3.0 is clamped to 1. Triggers
    // have no dead zone, so 0.1 stays 0.1, and a negative value becomes 0.
    const Case cases[] = {
        {PadAxis::LeftX, 0.1f, 0.0f},         {PadAxis::LeftX, -0.19f, 0.0f}, {PadAxis::LeftX, 0.6f, 0.5f},
        {PadAxis::LeftY, -1.0f, -1.0f},       {PadAxis::RightX, 3.0f, 1.0f},  {PadAxis::LeftTrigger, 0.1f, 0.1f},
        {PadAxis::RightTrigger, -0.5f, 0.0f},
    };
    for (const auto& c : cases) {
        Input::SimulatePadAxis(c.axis, c.raw);
        Frame();
        EXPECT_NEAR(Input::GetPadAxis(c.axis), c.expected, 1e-5) << "raw " << c.raw;
    }
}

TEST_F(InputTest, BackKeyIsEscapeOrPadBOrBack) {
    const std::function<void(bool)> presses[] = {
        [](bool d) { Input::SimulateKey(SDLK_ESCAPE, d); },
        [](bool d) { Input::SimulatePadButton(PadButton::B, d); },
        [](bool d) { Input::SimulatePadButton(PadButton::Back, d); },
    };
    for (const auto& press : presses) {
        press(true);
        Frame();
        EXPECT_TRUE(Input::BackKeyDown());
        Frame();
        EXPECT_FALSE(Input::BackKeyDown()) << "held is no new back press";
        // Released before the next source is tried, so each of the three has to raise the back
        // press by itself.
        press(false);
        Frame();
    }
    // The confirming inputs, pad A and Return, must not count as back.
    Input::SimulatePadButton(PadButton::A, true);
    Input::SimulateKey(SDLK_RETURN, true);
    Frame();
    EXPECT_FALSE(Input::BackKeyDown());
}

TEST_F(InputTest, KeyNames) {
    // Lookup ignores case, accepts more than one name for a key, such as Enter and Return, and
    // answers SDLK_UNKNOWN for a name it does not know.
    const std::pair<const char*, SDL_Keycode> cases[] = {
        {"W", SDLK_w},
        {"w", SDLK_w},
        {"Space", SDLK_SPACE},
        {"Escape", SDLK_ESCAPE},
        {"Left", SDLK_LEFT},
        {"Up", SDLK_UP},
        {"Enter", SDLK_RETURN},
        {"Return", SDLK_RETURN},
        {"esc", SDLK_ESCAPE},
        {"Tab", SDLK_TAB},
        {"Left Shift", SDLK_LSHIFT},
        {"1", SDLK_1},
        {"Nonsense", SDLK_UNKNOWN},
        {"", SDLK_UNKNOWN},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(Input::KeyFromName(name), key) << name;
    EXPECT_EQ(Input::KeyName(SDLK_SPACE), "Space");
    EXPECT_EQ(Input::KeyFromName(Input::KeyName(SDLK_a)), SDLK_a);
}

TEST_F(InputTest, MouseAndTouchBecomeOrderedPointerEvents) {
    // SDL reports finger positions as fractions of the window, so the size is needed to get
    // pixels: 0.5 of 1000 by 500 gives (500, 250).
    Input::SetScreenSize({1000, 500});
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    Input::HandleEvent(down);
    SDL_Event synthetic = down;  // SDL's mouse copy of a finger: must not double the touch
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    Input::HandleEvent(synthetic);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    Input::HandleEvent(finger);
    // Copied from the press, so y stays 20 and only x moves, which gives the release at (30, 20).
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.x = 30;
    Input::HandleEvent(up);
    Frame();

    const auto& events = Input::PointerEvents();
    // Four events went in and three come out, in the order they were handled; the synthetic mouse
    // press is the one dropped.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events[0].pointer, Input::kMousePointer);
    EXPECT_EQ(events[1].pointer, 7);
    EXPECT_EQ(events[1].position, glm::vec2(500, 250));
    EXPECT_EQ(events[2].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(events[2].position, glm::vec2(30, 20));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(30, 20));
    Frame();
    EXPECT_TRUE(Input::PointerEvents().empty());
    // The screen size is shared state, so it must not stay at 1000 by 500 for the tests that
    // follow.
    Input::SetScreenSize({1280, 720});
}

// A real SDL virtual gamepad: plugging it in and out goes through SDL's own device events.
TEST_F(InputTest, GamepadFoundWhenPluggedInAndLostWhenUnplugged) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    // Hands all waiting SDL events to Input and then polls once, so one call counts as one frame.
    const auto pump = [] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Input::HandleEvent(e);
        Frame();
    };
    // Takes in controllers that are already attached, so that the later counts are relative to
    // them.
    pump();
    const int before = Input::PadCount();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    pump();
    EXPECT_EQ(Input::PadCount(), before + 1);
    EXPECT_TRUE(Input::AnyPadConnected());

    // SDL finds a joystick by instance id only while it is open, so this also shows that Input
    // opened the pad during the pump.
    SDL_Joystick* js = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(js, nullptr);
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // Values set on a virtual joystick become events only when SDL updates its joysticks; the pump
    // then carries them to Input.
    SDL_JoystickUpdate();
    pump();
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
    EXPECT_NEAR(Input::GetPadAxis(PadAxis::LeftX), 1.0f, 1e-4);

    SDL_JoystickDetachVirtual(device);
    pump();
    EXPECT_EQ(Input::PadCount(), before);
    EXPECT_FALSE(Input::GetPadButton(PadButton::A)) << "an unplugged pad holds nothing";
    // Unplugging still gives an up edge, so code that waits for the release is not left hanging.
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::A));
    EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftX), 0.0f);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(InputTest, PretendPadCountsAsConnectedUntilUnplugged) {
    EXPECT_FALSE(Input::AnyPadConnected());
    Input::SimulatePadConnected(true);
    Input::SimulatePadButton(PadButton::Start, true);
    Frame();
    EXPECT_TRUE(Input::AnyPadConnected());
    // Start is never released by the test; disconnecting the pretend pad has to let go of it.
    Input::SimulatePadConnected(false);
    Frame();
    EXPECT_FALSE(Input::AnyPadConnected());
    EXPECT_FALSE(Input::GetPadButton(PadButton::Start));
}

}  // namespace
}  // namespace engine
