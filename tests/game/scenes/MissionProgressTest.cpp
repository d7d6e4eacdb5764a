#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Reachability.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/MissionSelection.h"
#include "game/scenes/MenuScene.h"
#include "game/state/LevelStars.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;

// The real "Menu" scene opened on the mission selection, offline, on a store set up by each test.
class MissionProgressTest : public twtest::EngineTest {
public:
    engine::RuntimeBuilder Needs() const override { return engine::RuntimeBuilder().WithInput(); }
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetAssetRoot(std::filesystem::path(TW_SOURCE_DIR) / "assets");
        engine::Reachability::SetForcedOffline(true);
        engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder([](engine::Scene&) {}));
        engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder(BuildMenuScene));
        engine::SceneManager::AddToBuild("GamePlay", engine::PlainBuilder([](engine::Scene&) {}));
    }
    MissionSelection& Open() {
        EnableRespectivePanel::menuPanelNum = 3;
        EXPECT_TRUE(engine::SceneManager::LoadScene("Menu"));
        Frames(2, 0.02);
        return *MissionSelection::instance;
    }
    static GameObject& Part(const MissionSelection& ms, int level, const char* name) {
        GameObject* part = ms.Buttons.at(static_cast<size_t>(level))->transform().Find(name);
        if (!part) throw std::runtime_error(std::string("level button has no ") + name);
        return *part;
    }
};

}  // namespace

// Each level button tells its state at a glance: locked, won with its best stars and a tick,
// or the next one to play in its crop.
TEST_F(MissionProgressTest, LevelButtonsShowStarsTicksLocksAndTheNextLevel) {
    engine::Prefs::SetInt("FirstTime", 1);
    for (int level = 0; level < 25; ++level) engine::Prefs::SetInt("lvl_lockstate" + std::to_string(level), 1);
    for (int level : {0, 1, 2, 5}) engine::Prefs::SetInt("lvl_lockstate" + std::to_string(level), 0);
    engine::Prefs::SetInt("Stars0", 3);
    engine::Prefs::SetInt("Stars1", 1);
    engine::Prefs::SetInt("Stars3", 9);  // a damaged value on a locked level
    const MissionSelection& ms = Open();

    struct Case {
        int level;
        bool locked, done, next;
        std::string stars;
    };
    const Case cases[] = {
        {0, false, true, false, LevelStars::Row(3)},
        {1, false, true, false, LevelStars::Row(1)},
        {2, false, false, true, ""},  // the first open level not yet won
        {3, true, true, false, LevelStars::Row(3)},
        {4, true, false, false, ""},
        {5, false, false, true, ""},  // every crop has its own next level
        {6, true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(Part(ms, c.level, "Lock").activeSelf(), c.locked);
        EXPECT_EQ(Part(ms, c.level, "Done").activeSelf(), c.done);
        EXPECT_EQ(Part(ms, c.level, "NextUp").activeSelf(), c.next);
        EXPECT_EQ(Part(ms, c.level, "Stars").GetComponent<engine::Text>()->text, c.stars);
    }
}

// A crop whose levels are all won has no next level to mark.
TEST_F(MissionProgressTest, AFinishedCropMarksNoNextLevel) {
    engine::Prefs::SetInt("FirstTime", 1);
    for (int level = 0; level < 5; ++level) engine::Prefs::SetInt("Stars" + std::to_string(level), 2);
    const MissionSelection& ms = Open();
    for (int level = 0; level < 5; ++level) {
        EXPECT_FALSE(Part(ms, level, "NextUp").activeSelf()) << level;
        EXPECT_TRUE(Part(ms, level, "Done").activeSelf()) << level;
    }
    EXPECT_TRUE(Part(ms, 5, "NextUp").activeSelf()) << "never-written locks read open";
}
