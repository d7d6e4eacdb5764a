#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Actions.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchStick.h"
#include "tests/engine/ui/UITest.h"

namespace twtest {
namespace {

using namespace engine;

// Two steering buttons side by side, a pedal, and a stick zone over the left half below them.
class TouchControlsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Actions::Clear();
        Actions::Define("steer", {ActionBinding::OnScreen("arrows")});
        Actions::Define("walk", {ActionBinding::OnScreen("the stick")});
        canvas = MakeCanvas("Canvas");
        left = Steer("steerLeft", {{0, 0}, {100, 100}}, -1);
        right = Steer("steerRight", {{110, 0}, {210, 100}}, 1);
        pedal = MakeButton("race", canvas, {{1000, 500}, {1100, 700}});
        pedal->releaseWhenLeft = true;
        pedal->onClick.Add([this] { ++pedalClicks; });
        GameObject* zone = MakeRect("walkStick", canvas, {{0, 300}, {600, 720}});
        stick = zone->AddComponent<TouchStick>();
        stick->action = "walk";
        stick->radius = 100;
        stick->deadZone = 0.2f;
        stick->knob = MakeRect("knob", zone, {{0, 0}, {40, 40}})->GetComponent<RectTransform>();
    }
    void TearDown() override {
        Actions::Clear();
        UITest::TearDown();
    }
    TouchButton* Steer(const std::string& name, Rect r, float value) {
        GameObject* o = MakeRect(name, canvas, r);
        o->AddComponent<Image>()->raycastTarget = true;
        auto* b = o->AddComponent<TouchButton>();
        b->action = "steer";
        b->value = {value, 0};
        b->slideGroup = 1;
        return b;
    }
    static void Down(int64_t f, glm::vec2 at) { Input::SimulateTouch(f, at, true); }
    static void Move(int64_t f, glm::vec2 at) { Input::SimulateTouchMove(f, at); }
    static void Up(int64_t f, glm::vec2 at) { Input::SimulateTouch(f, at, false); }
    static float Steering() { return Actions::Value("steer"); }

    GameObject* canvas = nullptr;
    TouchButton *left = nullptr, *right = nullptr;
    Button* pedal = nullptr;
    TouchStick* stick = nullptr;
    int pedalClicks = 0;
};

TEST_F(TouchControlsTest, AThumbRollsFromOneSteeringButtonToTheOtherAndLetsGoOffThem) {
    Down(1, {50, 50});
    Frame();
    EXPECT_FLOAT_EQ(Steering(), -1);
    Move(1, {160, 50});
    Frame();
    EXPECT_FLOAT_EQ(Steering(), 1);
    EXPECT_FALSE(left->IsHeld());
    EXPECT_TRUE(right->IsHeld());
    Move(1, {400, 50});  // off every control: straight ahead, and nothing taken on the way back
    Frame();
    EXPECT_FLOAT_EQ(Steering(), 0);
    Move(1, {50, 50});
    Frame();
    EXPECT_FLOAT_EQ(Steering(), 0);
    Up(1, {50, 50});
    Frame();

    // A pedal: a thumb that slides off it lets go, without a click.
    Down(2, {1050, 600});
    Frame();
    EXPECT_TRUE(pedal->IsHeld());
    Move(2, {900, 600});
    Frame();
    EXPECT_FALSE(pedal->IsHeld());
    Up(2, {900, 600});
    Frame();
    EXPECT_EQ(pedalClicks, 0);
}

TEST_F(TouchControlsTest, EachFingerOwnsWhatItPressedFirstUpToFiveAtOnce) {
    Down(1, {50, 50});     // steering left
    Down(2, {1050, 600});  // the pedal
    Down(3, {300, 500});   // the stick
    Down(4, {160, 50});    // steering right as well: the two cancel
    Down(5, {800, 100});   // on nothing
    Frame();
    Move(3, {300, 400});  // a full push forwards
    Frame();
    EXPECT_FLOAT_EQ(Steering(), 0);
    EXPECT_TRUE(pedal->IsHeld());
    EXPECT_NEAR(Actions::Vector("walk").y, 1, 1e-5f);
    Move(5, {160, 50});  // a finger that landed on nothing takes nothing it slides onto
    Up(4, {160, 50});
    Frame();
    EXPECT_FLOAT_EQ(Steering(), -1);
    EXPECT_TRUE(left->IsHeld());
    EXPECT_FALSE(right->IsHeld());

    // Focus lost: every finger lets go, the stick reads nothing.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleEvent(e);
    Frame();
    EXPECT_FLOAT_EQ(Steering(), 0);
    EXPECT_FALSE(pedal->IsHeld());
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(Actions::Vector("walk"), glm::vec2(0));
}

TEST_F(TouchControlsTest, TheStickStartsWhereTheThumbLandsWithADeadZoneAndADragRadius) {
    struct Case {
        glm::vec2 drag;  // from where the thumb landed, in pixels (y down)
        glm::vec2 reads;
    };
    const Case cases[] = {
        {{15, 0}, {0, 0}},     // inside the dead zone (20 of 100)
        {{60, 0}, {0.5f, 0}},  // half way from the dead zone's edge to the radius
        {{0, -100}, {0, 1}},   // up the screen is forwards
        {{-300, 0}, {-1, 0}},  // beyond the radius: full, no more
    };
    for (const Case& c : cases) {
        const glm::vec2 at{250, 550};
        Down(1, at);
        Frame();
        ASSERT_TRUE(stick->IsHeld());
        EXPECT_NEAR(glm::length(stick->knob->anchoredPosition - (at - glm::vec2(0, 300))), 0, 1e-3f)
            << "the knob appears under the thumb";
        Move(1, at + c.drag);
        Frame();
        const glm::vec2 v = Actions::Vector("walk");
        EXPECT_NEAR(v.x, c.reads.x, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(v.y, c.reads.y, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_LE(glm::length(stick->knob->anchoredPosition - (at - glm::vec2(0, 300))), 100.01f);
        Up(1, at + c.drag);
        Frame();
        EXPECT_EQ(Actions::Vector("walk"), glm::vec2(0));
        EXPECT_EQ(stick->knob->transform().LocalScale(), glm::vec3(0)) << "hidden once the thumb lifts";
    }
    // Switched off while a thumb is on it (a dialog): it lets go.
    Down(1, {250, 550});
    Frame();
    Move(1, {250, 450});
    Frame();
    stick->SetInteractable(false);
    Frame();
    EXPECT_EQ(Actions::Vector("walk"), glm::vec2(0));
}

}  // namespace
}  // namespace twtest
