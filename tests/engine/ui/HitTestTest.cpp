/*
 * Asks which button a press at a given point would reach, and checks the answer against overlap,
 * sort order, shielding images and clipping. Each test builds its own canvases and queries them
 * directly without running a frame, so changes to a button, object or canvas must count from the
 * very next query. Rectangles of nested elements are given relative to their parent, while the
 * query point is in canvas coordinates.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRaycast.h"
#include "tests/engine/ui/UITest.h"

namespace twtest {
namespace {

using namespace engine;

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class HitTest : public UITest {};

TEST_F(HitTest, TopmostInteractableButtonWins) {
    GameObject* canvas = MakeCanvas("Canvas");
    Button* back = MakeButton("Back", canvas, {{0, 0}, {200, 200}});
    Button* front = MakeButton("Front", canvas, {{50, 50}, {150, 150}});
    // A child of Back, created after Front. The point {10, 10} is inside both Back and Child but
    // outside Front.
    Button* child = MakeButton("Child", &back->gameObject(), {{0, 0}, {40, 40}});

    EXPECT_EQ(UIRaycast::ButtonAt({100, 100}), front) << "later siblings are on top";
    EXPECT_EQ(UIRaycast::ButtonAt({10, 10}), child) << "children are over their parent";
    EXPECT_EQ(UIRaycast::ButtonAt({180, 20}), back);
    EXPECT_EQ(UIRaycast::ButtonAt({200, 100}), nullptr) << "the right edge is outside";
    EXPECT_EQ(UIRaycast::ButtonAt({500, 500}), nullptr);

    // Whatever cannot be pressed is looked through.
    const std::function<void(bool)> switches[] = {
        [&](bool on) { front->SetInteractable(on); },
        [&](bool on) { front->SetEnabled(on); },
        [&](bool on) { front->gameObject().SetActive(on); },
    };
    // Each switch is undone before the next, so every pass starts with Front on top. While it is
    // off, the query must go on to Back and not stop at Front's rectangle.
    for (const auto& set : switches) {
        set(false);
        EXPECT_EQ(UIRaycast::ButtonAt({100, 100}), back);
        set(true);
        EXPECT_EQ(UIRaycast::ButtonAt({100, 100}), front);
    }
    back->gameObject().SetActive(false);
    // Child's own settings are untouched here; only its parent was switched off.
    EXPECT_EQ(UIRaycast::ButtonAt({10, 10}), nullptr) << "an inactive parent hides its children";
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(UIRaycast::ButtonAt({100, 100}), nullptr) << "a disabled canvas takes no presses";
}

TEST_F(HitTest, OverlappingCanvasesBySortOrderThenHierarchy) {
    GameObject* high = MakeCanvas("High", 5);
    GameObject* low = MakeCanvas("Low", 1);  // later in the hierarchy, but a lower sort order
    Button* onHigh = MakeButton("OnHigh", high, {{0, 0}, {100, 100}});
    MakeButton("OnLow", low, {{0, 0}, {100, 100}});
    // Sort order is compared first: 5 beats 1, although the canvas with 1 was created later.
    EXPECT_EQ(UIRaycast::ButtonAt({50, 50}), onHigh);

    GameObject* same = MakeCanvas("SameOrderLater", 5);
    Button* onSame = MakeButton("OnSame", same, {{0, 0}, {100, 100}});
    EXPECT_EQ(UIRaycast::ButtonAt({50, 50}), onSame) << "equal sort orders: the later canvas is on top";

    // Camera-mode canvases lie behind the scene, so below every overlay canvas.
    GameObject* behind = MakeCanvas("Behind", 100, Canvas::RenderMode::Camera);
    MakeButton("OnBehind", behind, {{0, 0}, {100, 100}});
    // Sort order 100 does not lift the camera canvas above an overlay canvas with 5, so the render
    // mode weighs more than the order.
    EXPECT_EQ(UIRaycast::ButtonAt({50, 50}), onSame);
}

TEST_F(HitTest, RaycastTargetsShieldWhatIsBehindAndMasksClip) {
    GameObject* canvas = MakeCanvas("Canvas");
    Button* under = MakeButton("Under", canvas, {{0, 0}, {100, 100}});
    GameObject* modal = MakeRect("Modal", canvas, {{0, 0}, {300, 300}});
    auto* shade = modal->AddComponent<Image>();
    EXPECT_EQ(UIRaycast::ButtonAt({50, 50}), under) << "a plain image lets presses through";
    shade->raycastTarget = true;
    // Marking the image as a raycast target is enough to stop the press, although the image has no
    // button to receive it.
    EXPECT_EQ(UIRaycast::ButtonAt({50, 50}), nullptr);

    // A label over a button hands the press to its button.
    Button* ok = MakeButton("Ok", modal, {{100, 100}, {200, 150}});
    GameObject* label = MakeRect("Label", &ok->gameObject(), {{0, 0}, {100, 50}});
    label->AddComponent<Image>()->raycastTarget = true;
    // Ok starts at {100, 100}, so the label covers the whole button and is hit first. The press
    // then goes up to the button it belongs to.
    EXPECT_EQ(UIRaycast::ButtonAt({120, 120}), ok);
    ok->SetInteractable(false);
    EXPECT_EQ(UIRaycast::ButtonAt({120, 120}), nullptr) << "nor to what lies under the modal";

    GameObject* view = MakeRect("View", canvas, {{400, 0}, {500, 100}});
    // View lies to the right of the modal, so only the mask decides here.
    view->AddComponent<RectMask>();
    // In canvas coordinates the item runs from y 50 to 150, but the view ends at 100. A press at y
    // 75 reaches it, while one at 125 is inside the item yet clipped away.
    Button* item = MakeButton("Item", view, {{0, 50}, {100, 150}});  // half scrolled out
    EXPECT_EQ(UIRaycast::ButtonAt({450, 75}), item);
    EXPECT_EQ(UIRaycast::ButtonAt({450, 125}), nullptr);
}

}  // namespace
}  // namespace twtest
