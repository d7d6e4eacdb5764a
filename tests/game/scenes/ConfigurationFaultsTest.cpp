/*
 * Loads the game's scenes through their real builders and compares the configuration faults they
 * log with what is expected. Each registered builder is wrapped by Altered, which runs it to its
 * end, applies change_ and stores the component it returns in changed_. FaultsOf then loads the
 * scene by name and collects the logged faults. Both members are shared between test and wrapper,
 * so a test must set change_ before it calls FaultsOf. Untouched scenes must yield no fault, and a
 * scene with one change exactly one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Reachability.h"
#include "game/field/DirectionArrow.h"
#include "game/field/FieldAreaProgress.h"
#include "game/field/Manager.h"
#include "game/field/PatchTrigger.h"
#include "game/level/LoadingRoller.h"
#include "game/level/UIScript.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Garrage.h"
#include "game/menus/IconPromotions.h"
#include "game/menus/LevelsScrollbar.h"
#include "game/menus/Main_Menu.h"
#include "game/menus/MissionSelection.h"
#include "game/menus/Sensitivity.h"
#include "game/menus/Splash.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SplashScene.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"
#include "game/vehicles/AnimEvent.h"
#include "game/vehicles/BtnsController.h"
#include "game/vehicles/BullAnimController.h"
#include "game/vehicles/DoorTrigger.h"
#include "game/vehicles/EnableRespectiveMachine.h"
#include "game/vehicles/SeedingLevels.h"
#include "game/vehicles/Water.h"
#include "game/vehicles/WinCelebration.h"
#include "support/EngineTest.h"

namespace {

using engine::Component;
using engine::Scene;

// Changes a built scene before it is checked; returns the component that should be reported.
using Change = std::function<Component*(Scene&)>;

// Searches in the order of the scene's object list and returns null when no object has a C. Only
// this first match gets altered, so further components of the same type stay complete and add no
// faults of their own.
template <class C>
C* First(Scene& scene) {
    for (const auto& object : scene.Objects())
        if (C* c = object->GetComponent<C>()) return c;
    return nullptr;
}

// Runs a scene's builder to its end, then applies the change, so the scene check that follows
// sees the scene as the builder left it but for that one change.
engine::SceneBuild Altered(engine::SceneBuild build, Scene* scene, Change change, Component** changed) {
    while (build.Resume()) co_yield build.Progress();
    *changed = change(*scene);
}

// The fault text leaves out the object's path, because the path is known only once the scene is
// built and the changed component can be asked for it.
struct Case {
    std::string scene;
    Change change;
    std::string fault;  // "<Component>.<field> <problem>", after the object's path
};

// The field of the scene's first C, set back to empty (unset handle, empty list, no asset).
template <class C, class F>
Case Unset(std::string scene, F C::*field, std::string fault) {
    // The member pointer is captured by value, so the case can be stored and run long after this
    // call has returned.
    return {std::move(scene),
            [field](Scene& s) -> Component* {
                C* c = First<C>(s);
                // A missing component is passed on as null rather than skipped, which lets the
                // test stop with a clear message.
                if (c) c->*field = F{};
                return c;
            },
            std::move(fault)};
}

// The scene's first C, changed by hand.
template <class C>
Case Edit(std::string scene, std::function<void(C&)> edit, std::string fault) {
    return {std::move(scene),
            [edit](Scene& s) -> Component* {
                C* c = First<C>(s);
                if (c) edit(*c);
                return c;
            },
            std::move(fault)};
}

// A C of its own on a bare object, as a builder that forgot its parts would leave it.
template <class C>
Case Bare(std::string scene, std::string fault) {
    // The new component is returned as the changed one, so its fault is expected under the path of
    // the bare object.
    return {std::move(scene), [](Scene& s) -> Component* { return s.CreateObject("Bare")->AddComponent<C>(); },
            std::move(fault)};
}

// The shipped scenes on a headless engine with physics, offline and with an empty store.
class ConfigurationFaultsTest : public twtest::EngineTest {
public:
    engine::RuntimeBuilder Needs() const override {
        return engine::RuntimeBuilder().WithInput().WithPhysics().WithTweens().WithAnimators();
    }
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetAssetRoot(std::filesystem::path(TW_SOURCE_DIR) / "assets");
        // Forced offline, so the result does not depend on the network of the machine running the
        // test.
        engine::Reachability::SetForcedOffline(true);
        // This only registers the builders; a scene is built when it is loaded. The names must
        // match those used in the cases and in LoadScene.
        engine::SceneManager::AddToBuild("Splash", Around(engine::PlainBuilder(BuildSplashScene)));
        engine::SceneManager::AddToBuild("Menu", Around(engine::PlainBuilder(BuildMenuScene)));
        engine::SceneManager::AddToBuild("GamePlay", Around(GamePlayBuilder(ShippedFarm())));
    }
    static std::filesystem::path ShippedFarm() {
        return std::filesystem::path(TW_SOURCE_DIR) / "assets" / "data" / "farm.json";
    }

    // Loads the scene with the change and returns the configuration faults logged.
    std::vector<std::string> FaultsOf(const std::string& scene) {
        // A fresh capture for each load, so faults from an earlier scene are not counted again.
        log_ = std::make_unique<engine::LogCapture>();
        // EXPECT is used because the ASSERT macros return without a value and cannot be used in a
        // function that returns a vector.
        EXPECT_TRUE(engine::SceneManager::LoadScene(scene));
        // The frames let the load and the checks run before the active scene and the log are
        // examined.
        Frames(2, 0.02);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
        std::vector<std::string> faults;
        // Searching backwards from position 0 can match only at the very start of the text, so
        // this is a prefix test. Error lines with another beginning are left out of the result.
        for (const engine::LogEntry& e : log_->Lines())
            if (e.level == engine::LogLevel::Error && e.text.rfind("configuration fault:", 0) == 0)
                faults.push_back(e.text);
        return faults;
    }

    // Does nothing by default, so a test that leaves it alone gets the scene exactly as built.
    Change change_ = [](Scene&) -> Component* { return nullptr; };
    // Points into the loaded scene, so it is good only until the next scene replaces that one.
    Component* changed_ = nullptr;

private:
    engine::SceneBuilder Around(engine::SceneBuilder builder) {
        // The wrapper reads change_ at the moment a build starts, so one registration in SetUp
        // serves every case. Altered takes its own copies of the build and the change, as a
        // coroutine that is resumed over time must not depend on this call's temporaries.
        return [this, builder](Scene& scene) { return Altered(builder(scene), &scene, change_, &changed_); };
    }
};

TEST_F(ConfigurationFaultsTest, TheShippedScenesAreCompleteOnEveryLevel) {
    EXPECT_EQ(FaultsOf("Splash"), std::vector<std::string>{});
    EXPECT_EQ(FaultsOf("Menu"), std::vector<std::string>{});
    // The level is set before each load, so the GamePlay scene is built and checked anew for each
    // level number from 0 to kLevelCount - 1.
    for (int level = 0; level < LevelNumbering::kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        General::CurrentLevel = level;
        EXPECT_EQ(FaultsOf("GamePlay"), std::vector<std::string>{});
    }
}

// Comparing the whole list, not searching it, is what proves "once": a repeated fault, or a second
// one caused by the same change, would make it longer and fail the test.
TEST_F(ConfigurationFaultsTest, EachBehaviourReportsAFieldLeftOutOnceAtBuildAndStaysOff) {
    // Each case does a single piece of damage, and the count in its text follows from it:
    // guide1_Arr needs 4 entries, so removing one must report 3, while a list reset by Unset must
    // report 0.
    const Case cases[] = {
        Unset("Splash", &Splash::privacyPanel, "Splash.privacyPanel is not set"),
        Unset("Splash", &Splash::loadingAnim, "Splash.loadingAnim is not set"),
        Unset("Menu", &Main_Menu::SelectionPanel, "Main_Menu.SelectionPanel is not set"),
        Unset("Menu", &Main_Menu::quitPanel, "Main_Menu.quitPanel is not set"),
        Unset("Menu", &EnableRespectivePanel::MissionSelectionPanel,
              "EnableRespectivePanel.MissionSelectionPanel is not set"),
        Unset("Menu", &Garrage::buyBtn, "Garrage.buyBtn is not set"),
        Unset("Menu", &Garrage::prices, "Garrage.prices has 0 entries, 4 are needed"),
        Unset("Menu", &Garrage::coloredMat, "Garrage.coloredMat is not set"),
        Unset("Menu", &MissionSelection::Buttons, "MissionSelection.Buttons has 0 entries, 25 are needed"),
        Unset("Menu", &MissionSelection::rewardedDialogue, "MissionSelection.rewardedDialogue is not set"),
        Unset("Menu", &IconPromotions::icons, "IconPromotions.icons has 0 entries, 1 are needed"),
        Unset("Menu", &LevelsScrollbar::sb, "LevelsScrollbar.sb is not set"),
        Edit<UIScript>(
            "GamePlay", [](UIScript& ui) { ui.guide1_Arr.pop_back(); },
            "UIScript.guide1_Arr has 3 entries, 4 are needed"),
        Edit<UIScript>(
            "GamePlay",
            [](UIScript& ui) {
                // Takes child 0 each time, because detaching a child moves the rest down one
                // place; a rising index would skip every second one. The children are detached,
                // not destroyed, and the loop ends when the count reaches 0.
                engine::Transform& panel = ui.Guide2Panel->transform();
                while (panel.ChildCount() > 0) panel.GetChild(0).transform().SetParent(nullptr);
            },
            "UIScript.Guide2Panel has 0 children, 4 are needed"),
        Edit<UIScript>(
            "GamePlay", [](UIScript& ui) { ui.emojis.pop_back(); }, "UIScript.emojis has 4 entries, 5 are needed"),
        Unset("GamePlay", &Sensitivity::musicB, "Sensitivity.musicB is not set"),
        Unset("GamePlay", &LoadingRoller::bull, "LoadingRoller.bull is not set"),
        Unset("GamePlay", &BullAnimController::brakes, "BullAnimController.brakes is not set"),
        Unset("GamePlay", &BullAnimController::tractor_wheels,
              "BullAnimController.tractor_wheels has 0 entries, 4 are needed"),
        Unset("GamePlay", &SeedingLevels::shopPOS, "SeedingLevels.shopPOS has 0 entries, 5 are needed"),
        Unset("GamePlay", &SeedingLevels::newController, "SeedingLevels.newController is not set"),
        Unset("GamePlay", &EnableRespectiveMachine::btnAttach, "EnableRespectiveMachine.btnAttach is not set"),
        Unset("GamePlay", &BtnsController::btnUp, "BtnsController.btnUp is not set"),
        Unset("GamePlay", &DoorTrigger::doorBtn, "DoorTrigger.doorBtn is not set"),
        Unset("GamePlay", &WinCelebration::burst, "WinCelebration.burst is not set"),
        Unset("GamePlay", &AnimEvent::seeds, "AnimEvent.seeds is not set"),
        Unset("GamePlay", &Manager::pBar, "Manager.pBar is not set"),
        Unset("GamePlay", &DirectionArrow::targetsAreas, "DirectionArrow.targetsAreas has 0 entries, 10 are needed"),
        Bare<Water>("GamePlay", "Water.gameObject has no MeshRenderer"),
        Bare<PatchTrigger>("GamePlay", "PatchTrigger.gameObject has no BoxCollider"),
        Bare<FieldAreaProgress>("GamePlay", "FieldAreaProgress.gameObject has 0 children, 2 are needed"),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        General::CurrentLevel = 0;
        change_ = c.change;
        // Cleared so that a pointer from the previous case, whose scene is gone, cannot pass for
        // this one's if the builder never reaches the change.
        changed_ = nullptr;
        const std::vector<std::string> faults = FaultsOf(c.scene);
        // ASSERT rather than EXPECT, since the next check dereferences the pointer. A failure here
        // ends the test, and the remaining cases do not run.
        ASSERT_NE(changed_, nullptr) << "the scene has no such component";
        // The expected line is the prefix, the object's path in quotes and the case's text, such
        // as "Garrage.prices has 0 entries, 4 are needed" at the end.
        EXPECT_EQ(faults,
                  std::vector<std::string>{"configuration fault: '" + changed_->gameObject().Path() + "' " + c.fault});
        // Besides the log line, the component itself must still be marked after the frames have
        // run.
        EXPECT_TRUE(changed_->Misconfigured());
    }
}

}  // namespace
