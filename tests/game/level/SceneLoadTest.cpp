/*
 * Follows a scene load from the waiting frame, through the bar's progress, to the switch, using a
 * small scene that reports its build in steps. Loads are started as coroutines on the UIScript of
 * a played level or through LoadTheLevel, then stepped with Frames.
 */
#include "GamePlayFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/level/SceneLoad.h"

namespace leveltest {
namespace {

// A scene whose build reports a third, two thirds, then done.
engine::SceneBuild BuildInThirds(engine::Scene&) {
    // Each co_yield reports the share built so far and ends that step; running off the end means
    // done.
    co_yield 1.0f / 3.0f;
    co_yield 2.0f / 3.0f;
    engine::GameObject::Create("SlowRoot");
}

TEST_F(GamePlayTest, LoadRoutineAddsProgressToTheBarAndSwitchesOnceOnlyTheSwitchRemains) {
    engine::SceneManager::AddToBuild("Slow", BuildInThirds);
    for (const float timeScale : {1.0f, 0.0f}) {  // frames, not game time, drive it
        SCOPED_TRACE("time scale " + std::to_string(timeScale));
        Play(0);
        engine::Time::SetTimeScale(timeScale);
        auto* bar = Obj("loadingBar").GetComponent<engine::Image>();
        bar->SetFillAmount(0);
        ui().StartCoroutine(LoadSceneBehindBar("Slow", bar));

        std::vector<float> fills;
        for (int i = 0; i < 4; ++i) {
            Frames(1, kFrame);
            fills.push_back(bar->fillAmount());
        }
        ASSERT_EQ(fills.size(), 4u);
        EXPECT_FLOAT_EQ(fills[0], 0.0f);  // the first frame is waited, then the load starts
        // The values fit each reported share scaled by 0.9 and added to the bar: 0.3, then 0.3 +
        // 0.6 = 0.9, and after that the bar is full at 1.
        EXPECT_NEAR(fills[1], 0.3f, 1e-5f);
        EXPECT_NEAR(fills[2], 0.9f, 1e-5f);
        EXPECT_FLOAT_EQ(fills[3], 1.0f);
        // A full bar comes one frame before the switch, so the old scene is still active here.
        EXPECT_EQ(ActiveSceneName(), "GamePlay");
        Frames(1, kFrame);
        EXPECT_EQ(ActiveSceneName(), "Slow");
    }
}

TEST_F(GamePlayTest, LoadingAnUnknownSceneIsLoggedAndChangesNothing) {
    // With no typing routine, the count of 0 at the end shows that the failed load left no
    // coroutine waiting.
    configure = [](UIScript& ui) { ui.objTextArray[0] = ""; };  // no typing routine
    Play(0);
    ui().StartCoroutine(ui().AsynchronousLoad("Nowhere"));
    Frames(3, kFrame);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Nowhere"));
    EXPECT_EQ(ActiveSceneName(), "GamePlay");
    EXPECT_EQ(engine_->RoutineCount(), 0u);
}

TEST_F(GamePlayTest, LoadTheLevelLoadsByBuildNumberWithoutTouchingTheBar) {
    Play(0);
    // Build number 1 is the Menu scene. The loading screen appears, but the bar stays empty on
    // this path.
    ui().LoadTheLevel(1);
    EXPECT_TRUE(Active("loadingScreenBG"));
    EXPECT_FLOAT_EQ(Obj("loadingBar").GetComponent<engine::Image>()->fillAmount(), 0.0f);
    Frames(2, kFrame);
    EXPECT_EQ(ActiveSceneName(), "Menu");
}

}  // namespace
}  // namespace leveltest
