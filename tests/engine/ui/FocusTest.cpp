/*
 * Moves keyboard and gamepad focus around a grid of four buttons and checks where it lands, what
 * it presses and how it is drawn. Each button logs its name when clicked, and a helper gives the
 * name of the focused button only while the focus is visible. Focus and its visibility are
 * separate states held by the event system: a mouse click can move the focus while hiding it, and
 * the first navigation key then reveals it without moving on.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UITest.h"

namespace twtest {
namespace {

using namespace engine;

// A 2x2 grid of buttons, created out of reading order, plus a log of clicks.
class FocusTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        bottomRight = Add("BottomRight", {{300, 300}, {400, 350}});
        topLeft = Add("TopLeft", {{100, 100}, {200, 150}});
        // Five units lower than TopLeft but overlapping it in height, so sorting by y alone is not
        // what this layout is meant to reward: the two have to count as one row.
        topRight = Add("TopRight", {{300, 105}, {400, 155}});  // a little lower, same row
        bottomLeft = Add("BottomLeft", {{100, 300}, {200, 350}});
    }
    Button* Add(const std::string& name, Rect r) {
        Button* b = MakeButton(name, canvas, r);
        // Captures the name by value, because the action runs long after the argument it came from
        // is gone.
        b->onClick.Add([this, name] { clicked.push_back(name); });
        return b;
    }
    std::string FocusName() const {
        Selectable* f = EventSystem::Get().Focused();
        // An empty result means either no focus or a hidden one. A test that must tell them apart
        // asks Focused() directly.
        return f && EventSystem::Get().FocusVisible() ? f->gameObject().name : "";
    }
    void ShiftTab() {
        // Shift goes down before Tab and up after it, so the Tab is handled with Shift held.
        Input::SimulateKey(SDLK_LSHIFT, true);
        Key(SDLK_TAB);
        Input::SimulateKey(SDLK_LSHIFT, false);
    }
    GameObject* canvas = nullptr;
    Button *topLeft = nullptr, *topRight = nullptr, *bottomLeft = nullptr, *bottomRight = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(FocusTest, TabWalksInReadingOrderAndWraps) {
    Frame();
    EXPECT_EQ(FocusName(), "") << "no focus until the keyboard is used";
    Key(SDLK_TAB);
    EXPECT_EQ(FocusName(), "TopLeft");
    // Four more steps from TopLeft visit the whole grid and wrap to the start. One step back from
    // there must wrap the other way, to BottomRight.
    const char* order[] = {"TopRight", "BottomLeft", "BottomRight", "TopLeft"};
    for (const char* name : order) {
        Key(SDLK_TAB);
        EXPECT_EQ(FocusName(), name);
    }
    ShiftTab();
    EXPECT_EQ(FocusName(), "BottomRight");
}

TEST_F(FocusTest, ArrowsDpadAndStickMoveByScreenPosition) {
    Key(SDLK_DOWN);
    // The first arrow key only brings up the focus on TopLeft; it does not move down. The moves
    // below start from here, so the test stops if this fails.
    ASSERT_EQ(FocusName(), "TopLeft");
    // The steps depend on each other, each starting where the last one ended: along the top, down,
    // left, and back up to TopLeft.
    const std::pair<std::function<void()>, const char*> moves[] = {
        {[&] { Key(SDLK_RIGHT); }, "TopRight"},
        {[&] { Key(SDLK_RIGHT); }, "TopRight"},  // nothing further right: stays
        {[&] { Key(SDLK_DOWN); }, "BottomRight"},
        {[&] {
             Input::SimulatePadButton(PadButton::DPadLeft, true);
             Frame();
             Input::SimulatePadButton(PadButton::DPadLeft, false);
             Frame();
         },
         "BottomLeft"},
        {[&] {
             // Negative LeftY is up. The stick returns to zero afterwards, which ends the push.
             Input::SimulatePadAxis(PadAxis::LeftY, -0.9f);
             Frames(3);  // one push is one step, however long it is held
             Input::SimulatePadAxis(PadAxis::LeftY, 0);
             Frame();
         },
         "TopLeft"},
    };
    for (const auto& [move, expected] : moves) {
        move();
        EXPECT_EQ(FocusName(), expected);
    }
}

TEST_F(FocusTest, SubmitPressesTheFocusedButton) {
    Key(SDLK_RETURN);
    EXPECT_TRUE(clicked.empty()) << "Enter with no visible focus presses nothing";
    Key(SDLK_TAB);
    Key(SDLK_RETURN);
    Key(SDLK_SPACE);
    Input::SimulatePadButton(PadButton::A, true);
    Frame();
    // Enter, Space and the pad's A button each press the focused button once, and none of them
    // moves the focus.
    EXPECT_EQ(clicked, (std::vector<std::string>{"TopLeft", "TopLeft", "TopLeft"}));
    Input::SimulatePadButton(PadButton::A, false);

    // A mouse click moves the focus but hides it: Space is then free for the game.
    Click({350, 325});
    // The mouse click has itself logged BottomRight, so the log is emptied before checking that
    // Space adds nothing.
    clicked.clear();
    Key(SDLK_SPACE);
    EXPECT_TRUE(clicked.empty());
    Key(SDLK_TAB);
    EXPECT_EQ(FocusName(), "BottomRight") << "the first key shows where the focus is";
}

TEST_F(FocusTest, SkipsWhatCannotBePressedOrIsCovered) {
    topRight->SetInteractable(false);
    bottomLeft->gameObject().SetActive(false);
    GameObject* overlay = MakeCanvas("Popup", 10);
    GameObject* shade = MakeRect("Shade", overlay, {{250, 250}, {450, 400}});
    // The shade spans 250 to 450 by 250 to 400, which takes in all of BottomRight, on a canvas
    // with sort order 10. With the other two switched off, only TopLeft is left and Tab wraps back
    // to it.
    shade->AddComponent<Image>()->raycastTarget = true;  // covers BottomRight
    Key(SDLK_TAB);
    EXPECT_EQ(FocusName(), "TopLeft");
    Key(SDLK_TAB);
    EXPECT_EQ(FocusName(), "TopLeft") << "the only reachable button";

    topLeft->SetInteractable(false);
    Frame();
    EXPECT_EQ(EventSystem::Get().Focused(), nullptr) << "focus leaves a button that is switched off";
}

TEST_F(FocusTest, FocusRingIsDrawnAroundTheFocusedButton) {
    std::vector<OverlayQuad> quads;
    EventSystem::Get().CollectOverlay(OverlayLayer::OnTop, {1280, 720}, quads);
    const size_t unfocused = quads.size();
    Key(SDLK_TAB);
    // Emptied so that the second count can be compared with the first; the quads beyond the
    // unfocused count are then the ring.
    quads.clear();
    EventSystem::Get().CollectOverlay(OverlayLayer::OnTop, {1280, 720}, quads);
    // Stops the test on a mismatch, because the lines below index from the first ring quad and
    // would read past the end.
    ASSERT_EQ(quads.size(), unfocused + 4);
    Rect ring{quads[unfocused].min, quads[unfocused].max};
    for (size_t i = unfocused; i < quads.size(); ++i) {
        ring.min = glm::min(ring.min, quads[i].min);
        ring.max = glm::max(ring.max, quads[i].max);
        EXPECT_EQ(quads[i].colour, EventSystem::Get().focusColour);
    }
    const float t = EventSystem::Get().focusThickness;
    // The four sides together must reach one thickness beyond TopLeft's 100 to 200 by 100 to 150
    // on every side.
    EXPECT_EQ(ring, (Rect{glm::vec2(100 - t), glm::vec2(200 + t, 150 + t)}));
}

}  // namespace
}  // namespace twtest
