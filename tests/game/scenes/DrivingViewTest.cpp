#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/camera/LookAroundDrag.h"
#include "game/level/UIScript.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/LevelContent.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"
#include "support/EngineTest.h"
#include "tests/game/scenes/ShippedGamePlayTest.h"

namespace {

using engine::GameObject;
namespace LN = LevelNumbering;

// The real "GamePlay" scene with physics and the event system, frames one physics step long.
class DrivingViewTest : public twtest::ShippedGamePlayTest {
public:
    engine::RuntimeBuilder Needs() const override {
        return ShippedGamePlayTest::Needs().WithUi();  // fingers press widgets through the event system
    }
};

glm::vec2 ScreenCentre(GameObject& o) { return o.GetComponent<engine::RectTransform>()->ScreenRect().Center(); }

// A finger dragged across an empty part of the view swings the driving camera round the rig and,
// let go, the view springs back; a finger that lands on a steering button steers and never swings it.
TEST_F(DrivingViewTest, ADragOnTheViewLooksAroundAndOneOnAControlIsTheControls) {
    Play(LN::Wheat * LN::kLevelsPerCrop + LN::Harvesting);
    auto* view = Obj("drive_cam").GetComponent<engine::VehicleCamera>();
    const auto* drag = Obj("drive_cam").GetComponent<LookAroundDrag>();
    ASSERT_NE(drag, nullptr);
    EXPECT_GT(view->lookAhead, 0) << "it aims over the ground ahead";
    const glm::vec2 screen = engine::UIScreen::Size();
    const glm::vec2 empty(screen.x * 0.5f, screen.y * 0.4f);
    engine::Input::SimulateTouch(7, empty, true);
    Steps(1);
    for (int i = 1; i <= 10; ++i) {
        engine::Input::SimulateTouchMove(7, empty + glm::vec2(screen.x * 0.025f * static_cast<float>(i), 0));
        Steps(1);
    }
    EXPECT_TRUE(drag->Dragging());
    EXPECT_NEAR(view->LookYaw(), 0.25f * drag->degreesPerScreen, 1);
    Steps(25);
    EXPECT_NEAR(view->LookYaw(), 0.25f * drag->degreesPerScreen, 1) << "held while the finger stays";
    engine::Input::SimulateTouch(7, empty + glm::vec2(screen.x * 0.25f, 0), false);
    Steps(100);
    EXPECT_FALSE(drag->Dragging());
    EXPECT_LT(std::fabs(view->LookYaw()), 1) << "let go, it springs back";

    GameObject& steer = Obj("steerLeft");
    const float before = std::fabs(view->LookYaw());
    engine::Input::SimulateTouch(8, ScreenCentre(steer), true);
    Steps(1);
    engine::Input::SimulateTouchMove(8, ScreenCentre(steer) + glm::vec2(screen.x * 0.2f, 0));
    Steps(5);
    EXPECT_FALSE(drag->Dragging()) << "the steering button's finger";
    EXPECT_LE(std::fabs(view->LookYaw()), before) << "no swing";
    engine::Input::SimulateTouch(8, ScreenCentre(steer) + glm::vec2(screen.x * 0.2f, 0), false);
    Steps(1);
}

}  // namespace
