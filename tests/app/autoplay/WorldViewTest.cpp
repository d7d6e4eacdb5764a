#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/autoplay/Controls.h"
#include "app/autoplay/WorldView.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/SceneKit.h"
#include "support/EngineTest.h"

namespace tillwick::autoplay {
namespace {

class WorldViewTest : public twtest::EngineTest {
protected:
    engine::RuntimeBuilder Needs() const override { return engine::RuntimeBuilder().WithInput().WithUi(); }
    void SetUp() override {
        EngineTest::SetUp();
        canvas = &kit::MakeCanvas("Canvas", 5)->gameObject();
        go = kit::MakeButton("btn_go", canvas, "Go", {0.5f, 0.5f}, {200, 80}, {-300, 0});
        go->onClick.Add([this] { ++clicks; });
        Frames(1);
    }
    engine::GameObject* canvas = nullptr;
    engine::Button* go = nullptr;
    int clicks = 0;
};

TEST_F(WorldViewTest, AClickOnTheButtonsPointPressesItThroughTheInput) {
    WorldView view(*engine_);
    const auto point = view.ButtonPoint("btn_go");
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->x, 640 - 300, 1.0f);
    EXPECT_NEAR(point->y, 360, 1.0f);
    Controls hands;
    hands.Click(*point);
    Frames(1);
    hands.BeginFrame();  // lets go
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldViewTest, AButtonThatCannotBePressedThereHasNoPoint) {
    WorldView view(*engine_);
    EXPECT_FALSE(view.ButtonPoint("btn_missing"));
    // A dialog drawn over it takes the press.
    kit::MakeButton("btn_cover", canvas, "Cover", {0.5f, 0.5f}, {400, 300}, {-300, 0});
    Frames(1);
    EXPECT_FALSE(view.ButtonPoint("btn_go"));
    EXPECT_TRUE(view.ButtonPoint("btn_cover"));
    view.Shown("btn_cover")->SetActive(false);
    Frames(1);
    EXPECT_TRUE(view.ButtonPoint("btn_go"));
    go->SetInteractable(false);
    EXPECT_FALSE(view.ButtonPoint("btn_go"));
    go->SetInteractable(true);
    go->gameObject().SetActive(false);
    Frames(1);
    EXPECT_FALSE(view.ButtonPoint("btn_go"));
    EXPECT_FALSE(view.IsShown("btn_go"));
}

// The bot waits while the scene it asked to leave is still up, telling scenes apart by their
// serial: a level loaded two scenes later must never pass for the one it left, even where the
// new scene's memory is the old one's.
TEST_F(WorldViewTest, EveryLoadedSceneHasItsOwnSerial) {
    engine::SceneManager::AddToBuild("Level", engine::PlainBuilder([](engine::Scene& s) { s.CreateObject("field"); }));
    engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder([](engine::Scene& s) { s.CreateObject("list"); }));
    WorldView view(*engine_);
    std::vector<uint64_t> serials;
    for (const char* scene : {"Level", "Menu", "Level", "Menu", "Level"}) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
        Frames(1);
        ASSERT_EQ(view.SceneName(), scene);
        for (const uint64_t earlier : serials) EXPECT_NE(view.SceneSerial(), earlier) << scene;
        serials.push_back(view.SceneSerial());
    }
}

}  // namespace
}  // namespace tillwick::autoplay
