/*
 * Checks that widgets keep their values in range and show them correctly, through the anchors of
 * their fill and handle rects or through the overlay quads they produce. Canvases use one unit per
 * pixel here, so pointer positions and expected edges can be worked out from the rects directly.
 * Values set in code reach the handles at once, while simulated pointer input and the link between
 * a scrollbar and its scroll view take effect when a frame runs, so those steps need a Frame()
 * before the check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRaycast.h"
#include "tests/engine/ui/UITest.h"

namespace twtest {
namespace {

using namespace engine;

class WidgetTest : public UITest {
protected:
    // Collects one layer into a fresh list, so each call describes the state at that moment,
    // without waiting for a frame.
    std::vector<OverlayQuad> Draw(OverlayLayer layer = OverlayLayer::OnTop) {
        std::vector<OverlayQuad> quads;
        EventSystem::Get().CollectOverlay(layer, {1280, 720}, quads);
        return quads;
    }
};

TEST_F(WidgetTest, FillAmountIsClampedAndFillsFromTheLeft) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* bar = MakeRect("pBar", canvas, {{100, 10}, {300, 30}})->AddComponent<Image>();
    bar->type = Image::Type::Filled;
    // NaN needs its own case because every comparison with it is false, so a clamp made of plain
    // comparisons could let it through. It has to end as 0, while infinity clamps to 1 like other
    // large values.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f},
        {1.0f, 1.0f},
        {1.2f, 1.0f},
        {-0.3f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (const auto& [given, kept] : cases) {
        bar->SetFillAmount(given);
        EXPECT_EQ(bar->fillAmount(), kept) << given;
    }
    bar->SetFillAmount(0.8f);
    bar->SetFillAmount(bar->fillAmount() + 0.2f + 0.2f);  // stepping past the end stays at the end
    EXPECT_EQ(bar->fillAmount(), 1.0f);

    // A quarter of the 200-wide bar is 50, so the quad ends at x = 150. The texture is cut at the
    // same quarter instead of being squeezed into the shorter quad.
    bar->SetFillAmount(0.25f);
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].min, glm::vec2(100, 10));
    EXPECT_FLOAT_EQ(quads[0].max.x, 150);
    EXPECT_FLOAT_EQ(quads[0].uvMax.x, 0.25f);
    bar->SetFillAmount(0);
    EXPECT_TRUE(Draw().empty()) << "an empty bar draws nothing";
    // The fill amount is still 0 from above, yet the whole width up to 300 is drawn.
    bar->type = Image::Type::Simple;
    EXPECT_FLOAT_EQ(Draw().at(0).max.x, 300) << "a simple image ignores the fill";
}

TEST_F(WidgetTest, CanvasesDrawInTheirLayerBySortOrder) {
    // Created first but given the highest sort order, so creation order alone would put its quad
    // in the wrong place. The colours tell the quads apart below.
    GameObject* top = MakeCanvas("Top", 3);
    GameObject* base = MakeCanvas("Base", 0);
    GameObject* garage = MakeCanvas("Garage", 0, Canvas::RenderMode::Camera);
    MakeRect("A", top, {{0, 0}, {10, 10}})->AddComponent<Image>()->colour = {1, 0, 0, 1};
    GameObject* parent = MakeRect("B", base, {{0, 0}, {10, 10}});
    parent->AddComponent<Image>()->colour = {0, 1, 0, 1};
    MakeRect("C", parent, {{0, 0}, {5, 5}})->AddComponent<RawImage>()->colour = {0, 0, 1, 1};
    MakeRect("G", garage, {{0, 0}, {10, 10}})->AddComponent<Image>()->colour = {1, 1, 0, 1};

    auto onTop = Draw(OverlayLayer::OnTop);
    ASSERT_EQ(onTop.size(), 3u);
    EXPECT_EQ(onTop[0].colour, glm::vec4(0, 1, 0, 1)) << "lower sort order first";
    EXPECT_EQ(onTop[1].colour, glm::vec4(0, 0, 1, 1)) << "children after their parent";
    EXPECT_EQ(onTop[2].colour, glm::vec4(1, 0, 0, 1));
    auto behind = Draw(OverlayLayer::BehindScene);
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_EQ(behind[0].colour, glm::vec4(1, 1, 0, 1));

    // The mode is read again on each collection: the garage quad joins the three on top and the
    // layer behind the scene becomes empty.
    garage->GetComponent<Canvas>()->renderMode = Canvas::RenderMode::Overlay;  // leaving the garage
    EXPECT_EQ(Draw(OverlayLayer::OnTop).size(), 4u);
    EXPECT_TRUE(Draw(OverlayLayer::BehindScene).empty());
}

TEST_F(WidgetTest, SliderClampsAndMovesItsFillAndHandle) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* o = MakeRect("sliderBar", canvas, {{0, 0}, {200, 20}});
    auto* slider = o->AddComponent<Slider>();
    auto* fill = Make("Fill", o)->AddComponent<RectTransform>();
    auto* handle = Make("Handle", o)->AddComponent<RectTransform>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    std::vector<float> changes;
    // Added before the range is set, so the change that SetRange causes is recorded too.
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });
    slider->SetRange(10, 20);
    const std::pair<float, float> cases[] = {{15, 15}, {25, 20}, {-5, 10}, {std::nanf(""), 10}};
    for (const auto& [given, kept] : cases) {
        slider->SetValue(given);
        EXPECT_EQ(slider->value(), kept) << given;
    }
    // (12.5 - 10) / (20 - 10) = 0.25, which becomes the right edge of the fill and the position of
    // the handle.
    slider->SetValue(12.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.25f);
    // The first 10 comes from SetRange, which lifts the value to the new minimum. The NaN case
    // leaves no entry, because -5 had already brought the slider to 10.
    EXPECT_EQ(changes, (std::vector<float>{10, 15, 20, 10, 12.5f})) << "setting the same value again is no change";

    slider->wholeNumbers = true;
    slider->SetValue(12.6f);
    EXPECT_EQ(slider->value(), 13);

    // Dragging along it sets the value from the pointer.
    slider->wholeNumbers = false;
    // x = 50 on a slider 200 wide is a quarter of the range, 12.5. Whole numbers had to be
    // switched off first, or the value would be rounded.
    Input::SimulateMouse({50, 10}, 0, true);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 12.5f);
    Input::SimulateMouseMove({150, 10});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 17.5f);
    // Releasing far past the end must not count as one more drag step, so the value stays where
    // the last move put it.
    Input::SimulateMouse({900, 10}, 0, false);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 17.5f);
}

TEST_F(WidgetTest, ScrollbarHandleCoversItsSizeAtItsValue) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* o = MakeRect("sb", canvas, {{0, 0}, {20, 400}});
    auto* bar = o->AddComponent<Scrollbar>();
    auto* handle = Make("Handle", o)->AddComponent<RectTransform>();
    bar->handleRect = handle;
    bar->SetSize(0.25f);
    struct Case {
        Scrollbar::Direction direction;
        float value, start, end;
    };
    // A handle of size 0.25 leaves 0.75 of the track to travel, so it starts at value * 0.75, or
    // at (1 - value) * 0.75 when the direction is bottom to top. At 0.5 from left to right that is
    // 0.375, and it ends at 0.625.
    const Case cases[] = {
        {Scrollbar::Direction::TopToBottom, 0, 0, 0.25f},
        {Scrollbar::Direction::TopToBottom, 1, 0.75f, 1},
        {Scrollbar::Direction::BottomToTop, 0, 0.75f, 1},
        {Scrollbar::Direction::BottomToTop, 2, 0, 0.25f},  // clamped to 1
        {Scrollbar::Direction::LeftToRight, 0.5f, 0.375f, 0.625f},
    };
    for (const auto& c : cases) {
        bar->direction = c.direction;
        bar->SetValue(c.value);
        // Indexes the anchor vectors: 0 is x for the horizontal direction, 1 is y for the vertical
        // ones.
        const int axis = c.direction == Scrollbar::Direction::LeftToRight ? 0 : 1;
        EXPECT_FLOAT_EQ(handle->anchorMin[axis], c.start);
        EXPECT_FLOAT_EQ(handle->anchorMax[axis], c.end);
    }
    EXPECT_EQ(bar->value(), 0.5f);
    bar->SetSize(3);
    EXPECT_EQ(bar->size(), 1.0f);

    bar->direction = Scrollbar::Direction::TopToBottom;
    bar->SetSize(0.5f);
    // At size 0.5 the handle is 200 of the 400 pixels. Centred on y = 300 it covers 200..400, the
    // end of its travel, so the value is 1; centred on 200 it covers 100..300, which is half way.
    // A size of 1 would leave no travel to drag along.
    Input::SimulateMouse({10, 300}, 0, true);  // centre the handle at three quarters down
    Frame();
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    Input::SimulateMouseMove({10, 200});
    Frame();
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(WidgetTest, ScrollbarMovesTheContentOfAScrollView) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeRect("LevelList", canvas, {{100, 100}, {300, 300}});  // 200 tall
    view->AddComponent<RectMask>();
    GameObject* content = MakeRect("Content", view, {{0, 0}, {200, 800}});
    Button* last = MakeButton("Level25", content, {{0, 750}, {200, 800}});
    auto* bar = MakeRect("sb", canvas, {{300, 100}, {320, 300}})->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::TopToBottom;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->verticalScrollbar = bar;

    const auto contentTop = [&] { return content->GetComponent<RectTransform>()->ScreenRect().min.y; };
    struct Case {
        Scrollbar::Direction direction;
        float value, top;
    };
    // The content is 800 tall in a view of 200, so 600 can scroll. From top to bottom its upper
    // edge is 100 - 600 * value, which gives -200 at 0.5; from bottom to top the value counts the
    // other way.
    const Case cases[] = {
        {Scrollbar::Direction::TopToBottom, 0, 100},     {Scrollbar::Direction::TopToBottom, 1, -500},
        {Scrollbar::Direction::TopToBottom, 0.5f, -200}, {Scrollbar::Direction::BottomToTop, 0, -500},
        {Scrollbar::Direction::BottomToTop, 1, 100},
    };
    for (const auto& c : cases) {
        bar->direction = c.direction;
        bar->SetValue(c.value);
        // The scroll view picks up the scrollbar's value during the frame; without it the content
        // would still be at its previous place.
        Frame();
        EXPECT_FLOAT_EQ(contentTop(), c.top);
    }
    // The test does not set this size: the scroll view derives it as visible over total height,
    // 200 / 800.
    EXPECT_FLOAT_EQ(bar->size(), 0.25f);
    EXPECT_EQ(UIRaycast::ButtonAt({150, 125}), nullptr) << "at the top, the last level is clipped away";
    bar->direction = Scrollbar::Direction::TopToBottom;
    bar->SetValue(1);
    Frame();
    // Scrolled to the end, the content starts at -500, so the last button lies at 250..300, inside
    // the view, and the point at 275 hits it.
    EXPECT_EQ(UIRaycast::ButtonAt({150, 275}), last);
}

}  // namespace
}  // namespace twtest
