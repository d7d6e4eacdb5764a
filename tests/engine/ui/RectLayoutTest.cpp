/*
 * Pins down the arithmetic of UI rectangles, with y growing downwards and each rect written as its
 * min corner, then its max corner. A lone rectangle is first placed inside a given parent, then
 * chains of objects under a canvas are resolved to screen pixels. The chain tests share one
 * fixture and set the screen size, UI scale or insets before reading a rect, because the expected
 * pixels are canvas units multiplied by the scale in force at that moment. The last test adds
 * insets and reserved strips, which shrink the area that safe-area elements fill.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UILayout.h"
#include "tests/engine/ui/UITest.h"

namespace twtest {
namespace {

using namespace engine;

// Compares edge by edge within 0.001, as scaled rects come out of float arithmetic. A failure is
// reported at these lines and not at the caller's, so a loop over cases needs its own trace to
// tell which case went wrong.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3);
}

TEST(RectLayout, AnchorsPivotAndStretchInsideAParent) {
    const Rect parent{{100, 50}, {300, 150}};  // 200 x 100
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expected;
    };
    // The size is the anchor span times the parent size plus sizeDelta. The pivot point lies at
    // the pivot's fraction of the anchor span, moved by anchoredPosition, and the rect is laid
    // around it. For the 25%..75% case the span is 100 x 50 from (150, 75), sizeDelta adds
    // nothing, and the offset of 5 moves it to x 155..255.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {{180, 90}, {220, 110}}},
        {"top-left corner, pivot top-left", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5}, {{110, 55}, {150, 75}}},
        {"bottom-right corner, pivot bottom-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {40, 20},
         {-10, -5},
         {{250, 125}, {290, 145}}},
        {"pivot moves the rect about the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {40, 20},
         {0, 0},
         {{200, 80}, {240, 100}}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, parent},
        {"stretch with a 10 margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {{110, 60}, {290, 140}}},
        {"horizontal stretch, top strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {{100, 50}, {300, 80}}},
        {"vertical stretch, right column", {1, 0}, {1, 1}, {1, 0.5f}, {25, 0}, {0, 0}, {{275, 50}, {300, 150}}},
        {"anchor span 25%..75%", {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {5, 0}, {{155, 75}, {255, 125}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.anchoredPosition = c.anchoredPosition;
        // The transform belongs to no object here, so only its own fields and the given parent
        // enter the result, with no canvas scale.
        ExpectRect(rt.Place(parent), c.expected);
    }
}

class RectChainTest : public UITest {};

TEST_F(RectChainTest, ScreenRectFollowsTheParentChainCanvasScaleAndLocalScale) {
    UIScreen::SetSize({1920, 1080});  // 1.5 pixels per unit of a 1280x720 canvas
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas, {{100, 100}, {500, 300}});
    GameObject* child = Make("Child", panel);
    auto* rt = child->AddComponent<RectTransform>();
    rt->Stretch({10, 10}, {10, 10});
    ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(), {{150, 150}, {750, 450}});
    // The panel covers 100..500 units, or 150..750 pixels. The child's margin of 10 units is 15
    // pixels on each side, which gives 165..735.
    ExpectRect(rt->ScreenRect(), {{165, 165}, {735, 435}});

    // A plain object without a rect transform fills its parent.
    GameObject* plain = Make("Plain", child);
    GameObject* leaf = MakeRect("Leaf", plain, {{0, 0}, {20, 20}});
    ExpectRect(leaf->GetComponent<RectTransform>()->ScreenRect(), {{165, 165}, {195, 195}});

    // Scaling the panel by 2 about its top-left pivot doubles it and everything inside.
    panel->transform().SetLocalScale({2, 2, 1});
    ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(), {{150, 150}, {1350, 750}});
    // The scale now in force inside the panel is 1.5 * 2 = 3 pixels a unit. The child's margin of
    // 10 puts the leaf at 150 + 30 = 180, and its 20 units cover 60 pixels.
    ExpectRect(leaf->GetComponent<RectTransform>()->ScreenRect(), {{180, 180}, {240, 240}});

    // With no canvas above it there is no screen placement, and the answer is an empty rect.
    EXPECT_TRUE(MakeRect("Loose", nullptr, {{0, 0}, {5, 5}})->GetComponent<RectTransform>()->ScreenRect().Empty());
}

TEST_F(RectChainTest, SizeSetAtRunTimeKeepsTheAnchors) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* bar = MakeRect("Bar", canvas, {{0, 0}, {400, 40}});
    auto* fill = Make("Fill", bar)->AddComponent<RectTransform>();
    fill->anchorMin = {0, 0};
    fill->anchorMax = {0.5f, 1};
    fill->pivot = {0, 0};
    fill->sizeDelta = {0, 0};
    // Half of the 400-wide bar gives 200 through the anchors, so only the missing 100 may go into
    // sizeDelta. Writing 300 there would make the fill 500 wide.
    fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, 100);  // 200 from the anchors plus 100
    EXPECT_EQ(fill->anchorMax, glm::vec2(0.5f, 1));
    ExpectRect(fill->ScreenRect(), {{0, 0}, {300, 40}});
    auto* barRt = bar->GetComponent<RectTransform>();
    // The bar's anchors coincide and its pivot is the top-left corner, so it changes size to the
    // right and downwards while its origin stays put.
    barRt->SetSize({120, 60});
    ExpectRect(barRt->ScreenRect(), {{0, 0}, {120, 60}});
}

TEST_F(RectChainTest, CanvasScaleMatchesWidthHeightAndTheUiScale) {
    GameObject* o = MakeCanvas("Canvas");
    auto* canvas = o->GetComponent<Canvas>();
    struct Case {
        glm::vec2 screen;
        float match, uiScale, factor;
    };
    // For 2560x720 the width ratio is 2 and the height ratio 1. A match of 0 takes the width, 1
    // takes the height, and 0.5 takes their geometric mean, the square root of 2. The UI scale
    // multiplies the result.
    const Case cases[] = {
        {{2560, 1440}, 0.5f, 1, 2},       {{2560, 720}, 0, 1, 2},    {{2560, 720}, 1, 1, 1},
        {{2560, 720}, 0.5f, 1, 1.41421f}, {{1280, 720}, 0.5f, 2, 2}, {{1280, 720}, 0.5f, 0.5f, 0.5f},
    };
    canvas->screenMatch = Canvas::ScreenMatch::MatchWidthOrHeight;
    for (const auto& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        UIScreen::SetScale(c.uiScale);
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.factor, 1e-4) << c.screen.x << "x" << c.screen.y;
    }
    UIScreen::SetScale(2);
    UIScreen::SetSize({1280, 720});
    canvas->matchWidthOrHeight = 0.5f;
    // A UI scale of 2 doubles every widget: a 100-unit element covers 200 pixels.
    GameObject* e = MakeRect("E", o, {{100, 0}, {200, 100}});
    ExpectRect(e->GetComponent<RectTransform>()->ScreenRect(), {{200, 0}, {400, 200}});
    // Without screen scaling the factor is the UI scale alone, still 2 from above, whatever the
    // screen size.
    canvas->scaleWithScreenSize = false;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor({4000, 3000}), 2.0f);
}

TEST_F(RectChainTest, ExpandKeepsTheWholeReferenceSizeOnEveryScreenShape) {
    auto* canvas = MakeCanvas("Canvas")->GetComponent<Canvas>();
    // MakeCanvas leaves the match mode alone, so this also checks that Expand is the default.
    ASSERT_EQ(canvas->screenMatch, Canvas::ScreenMatch::Expand);
    struct Case {
        glm::vec2 screen;
        float uiScale;
        glm::vec2 units;  // the canvas in its own units
    };
    // Expand takes the smaller of the two ratios, so the other axis gains units. 800x480 gives
    // 0.625 by width and 0.667 by height; dividing by 0.625 leaves 1280 x 768. A UI scale of 2
    // halves the units, which can then fall below the reference size.
    const Case cases[] = {
        {{1280, 720}, 1, {1280, 720}}, {{2560, 1440}, 1, {1280, 720}}, {{800, 480}, 1, {1280, 768}},
        {{1024, 768}, 1, {1280, 960}}, {{2340, 1080}, 1, {1560, 720}}, {{2340, 1080}, 2, {780, 360}},
    };
    for (const auto& c : cases) {
        UIScreen::SetScale(c.uiScale);
        const Placement p = UILayout::Root(*canvas, c.screen);
        EXPECT_NEAR(p.local.Width(), c.units.x, 0.01) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(p.local.Height(), c.units.y, 0.01) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(RectChainTest, SafeAreaElementsFollowTheInsetsAndTheReservedStrips) {
    UIScreen::SetSize({2340, 1080});
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* root = Make("Safe", canvas);
    root->AddComponent<RectTransform>()->Stretch();
    root->AddComponent<SafeArea>();
    GameObject* corner = MakeRect("Corner", root, {{0, 0}, {100, 50}});  // top-left, in canvas units
    const auto screenOf = [](GameObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(); };
    ExpectRect(screenOf(root), {{0, 0}, {2340, 1080}});

    // The order is left, top, right, bottom: 2340 - 40 = 2300 and 1080 - 30 = 1050.
    Screen::SetSafeInsets({120, 10, 40, 30});
    ExpectRect(screenOf(root), {{120, 10}, {2300, 1050}});
    ExpectRect(screenOf(corner), {{120, 10}, {120 + 150, 10 + 75}});  // 1.5 pixels a unit

    // A bottom banner cuts the whole bottom strip above it; a top one the strip below it.
    UIScreen::SetReserved("ads", {Rect{{1010, 1000}, {1330, 1080}}});
    ExpectRect(UIScreen::UsableArea(), {{120, 10}, {2300, 1000}});
    // Strips are kept per name, so this one joins the banner. Its lower edge at 50 outweighs the
    // top inset of 10, while the bottom stays at the banner's 1000.
    UIScreen::SetReserved("other", {Rect{{0, 0}, {320, 50}}});
    ExpectRect(screenOf(root), {{120, 50}, {2300, 1000}});
    // An empty list withdraws this name's strip only: the bottom falls back to the inset at 1050
    // and the top stays at 50.
    UIScreen::SetReserved("ads", {});
    ExpectRect(screenOf(root), {{120, 50}, {2300, 1050}});

    // Insets larger than the screen leave a sliver, never an inverted rectangle.
    Screen::SetSafeInsets({2000, 0, 2000, 0});
    EXPECT_FALSE(UIScreen::SafeArea().Empty());
    // Negative insets are stored as zero, so the area cannot grow past the screen.
    Screen::SetSafeInsets({-5, -5, 0, 0});
    EXPECT_EQ(Screen::SafeInsets(), glm::ivec4(0));
}

}  // namespace
}  // namespace twtest
