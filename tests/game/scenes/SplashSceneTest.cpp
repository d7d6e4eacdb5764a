/*
 * Starts the splash scene on assets whose farm content cannot be parsed and checks that the player
 * is told why and can leave. The fixture builds a scratch asset tree, points the engine's asset
 * root at it and registers the splash and menu builders. The test then loads the splash, runs
 * frames until the start has failed, and reads the result from named scene objects, the store and
 * the quit request.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/Reachability.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SplashScene.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// The real splash and menu over a copy of the shipped assets whose farm content is broken.
class SplashSceneTest : public twtest::EngineTest {
public:
    engine::RuntimeBuilder Needs() const override { return engine::RuntimeBuilder().WithInput(); }
    void SetUp() override {
        EngineTest::SetUp();
        const fs::path shipped = fs::path(TW_SOURCE_DIR) / "assets";
        const fs::path assets = scratch_ / "assets";
        fs::create_directories(assets / "data");
        // Everything but "data" is linked instead of copied. "data" has to be a real directory
        // here, since writing farm.json through a link to it would overwrite the shipped file.
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "data") fs::create_symlink(entry.path(), assets / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(shipped / "data"))
            if (entry.path().filename() != "farm.json")
                fs::create_symlink(entry.path(), assets / "data" / entry.path().filename());
        // The text stops inside the "levels" array, so it fails as JSON before any of its content
        // can be looked at.
        engine::test::WriteFile(assets / "data" / "farm.json", "{\"levels\": [");
        engine::Paths::SetAssetRoot(assets);
        engine::Reachability::SetForcedOffline(true);
        engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder(BuildSplashScene));
        engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder(BuildMenuScene));
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Paths::SetAssetRoot(fs::path(TW_SOURCE_DIR) / "assets");  // not process state the reset knows
    }
    GameObject& Obj(const std::string& name) const {
        // The test looks up "startError" while it is still switched off, so the search has to
        // reach inactive objects too.
        GameObject* o = engine::SceneManager::GetActiveScene().Find(name, true);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    engine::test::TempDir scratch_;
};

// The menu cannot be built from broken content: the splash says which file and what is wrong
// instead of loading for ever, quitting is the way on, and the player's progress is left alone.
TEST_F(SplashSceneTest, BrokenMenuContentIsShownOnTheSplashWithAWayToQuit) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "button");
        // Both passes run in one process, so the quit asked for in the first would otherwise still
        // stand when the second checks that none has been requested.
        engine::Application::ClearQuitRequest();
        engine::Prefs::SetInt("PrivacyPolicy", 1);
        engine::Prefs::SetInt("TotalScore", 777);
        ASSERT_TRUE(engine::SceneManager::LoadScene("Splash"));
        Frames(2, 0.02);
        EXPECT_FALSE(Obj("startError").activeSelf());
        // 60 frames of 0.02 s are 1.2 s, which with the 0.04 s already run ends well after one
        // second.
        Frames(60, 0.02);  // past the splash's second

        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
        ASSERT_TRUE(Obj("startError").activeInHierarchy());
        EXPECT_FALSE(Obj("loadingAnim").activeSelf());
        const std::string shown = Obj("startErrorText").GetComponent<engine::Text>()->text;
        EXPECT_NE(shown.find("farm.json"), std::string::npos) << shown;
        EXPECT_NE(shown.find("not valid JSON"), std::string::npos) << shown;
        EXPECT_EQ(engine::Prefs::GetInt("TotalScore"), 777);
        EXPECT_FALSE(engine::Prefs::HasKey("FirstTime")) << "the menu's first-run defaults ran";

        EXPECT_FALSE(engine::Application::QuitRequested());
        if (byKey) {
            engine::Input::SimulateKey(SDLK_ESCAPE, true);
            // The key stays down for a whole frame, so the scene gets an update in which to see
            // the press before the release.
            Frames(1, 0.02);
            engine::Input::SimulateKey(SDLK_ESCAPE, false);
        } else {
            ASSERT_TRUE(Obj("btn_quit").GetComponent<engine::Button>()->Press());
        }
        Frames(1, 0.02);
        EXPECT_TRUE(engine::Application::QuitRequested());
    }
}

}  // namespace
