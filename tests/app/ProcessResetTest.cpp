/*
 * Checks that a single ResetAll returns static state of the game and the engine to its starting
 * values. Each row pairs a registered name with a step that changes the state and a test for the
 * starting value. Every row is dirtied before the one reset, and the results are read only after
 * it, so a reset that disturbs another piece shows up as well. Further static state is covered by
 * adding a row under its registered name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/services/Application.h"
#include "engine/services/Reachability.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIScreen.h"
#include "game/level/LevelAds.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MissionSelection.h"
#include "game/state/General.h"
#include "game/state/MenuPanels.h"

namespace {

// The name is looked up in the registry, so it must be spelt exactly as registered. Right after
// dirty has run, fresh must return false, or the row proves nothing.
struct Piece {
    const char* name;
    std::function<void()> dirty;  // what a run leaves behind
    std::function<bool()> fresh;  // whether it is as a new process has it
};

}  // namespace

// Whatever a run leaves in the game's process-wide state, the one reset puts back.
TEST(ProcessResetTest, TheOneResetPutsBackWhatARunLeaves) {
    // Starting values are written out as constants instead of being sampled first, so state left
    // over from an earlier test cannot pass as the norm. In the last two rows the leftover is a
    // subscriber, and fresh means a count of 0.
    const std::vector<Piece> pieces = {
        {"General", [] { General::CurrentLevel = 7; }, [] { return General::CurrentLevel == 0; }},
        {"MenuPanels", [] { MenuPanels::menuPanelNum = 3; }, [] { return MenuPanels::menuPanelNum == 0; }},
        {"MissionSelection", [] { MissionSelection::num = 4; }, [] { return MissionSelection::num == 0; }},
        {"Application",
         [] {
             // Three independent things change here, and fresh joins them with &&, so a reset that
             // forgets just one of them fails the row.
             engine::Application::SetHeadless(true);
             engine::Application::OpenURL("https://example.org/");
             engine::Application::SetScreenSize(360, 640);
         },
         [] {
             return !engine::Application::Headless() && engine::Application::OpenedUrls().empty() &&
                    engine::Application::ScreenWidth() == 1280 && engine::Application::ScreenHeight() == 720;
         }},
        {"Prefs", [] { engine::Prefs::SetInt("TotalScore", 500); },
         [] { return !engine::Prefs::HasKey("TotalScore"); }},
        {"Reachability", [] { engine::Reachability::SetForcedOffline(true); },
         [] { return !engine::Reachability::ForcedOffline(); }},
        {"AudioListener",
         [] {
             engine::AudioListener::SetPause(true);
             engine::AudioListener::SetVolume(0.25f);
         },
         [] { return !engine::AudioListener::IsPaused() && engine::AudioListener::Volume() == 1.0f; }},
        {"SceneManager",
         [] { engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder([](engine::Scene&) {})); },
         [] { return engine::SceneManager::SceneCountInBuild() == 0; }},
        {"Time", [] { engine::Time::SetTimeScale(0); }, [] { return engine::Time::TimeScale() == 1.0f; }},
        {"UIScreen", [] { engine::UIScreen::SetScale(2); }, [] { return engine::UIScreen::Scale() == 1.0f; }},
        {"Screen",
         [] {
             // Both the size and the insets differ from their defaults, so each has to be put
             // back.
             engine::Screen::SetSize({360, 640});
             engine::Screen::SetSafeInsets({0, 40, 0, 20});
         },
         [] {
             return engine::Screen::Size() == engine::Screen::kDefaultSize &&
                    engine::Screen::SafeInsets() == glm::ivec4(0);
         }},
        {"LevelAds", [] { LevelAds::requested().Add([](const std::string&, int) {}); },
         [] { return LevelAds::requested().Count() == 0; }},
        {"MenuAds", [] { MenuAds::requested().Add([](const std::string&, int) {}); },
         [] { return MenuAds::requested().Count() == 0; }},
    };
    // Looking up the names separately tells a piece that was never registered from one whose reset
    // is incomplete, which only shows in the last loop.
    const std::vector<std::string> names = engine::ResetRegistry::Names();
    for (const Piece& p : pieces) {
        // The trace lasts for one pass of the loop, so the last loop has to print the name itself.
        SCOPED_TRACE(p.name);
        EXPECT_NE(std::find(names.begin(), names.end(), p.name), names.end()) << "not registered";
        p.dirty();
        // Guards the test against itself: if dirty set CurrentLevel to 0, the final check would
        // pass without any reset.
        EXPECT_FALSE(p.fresh()) << "the case leaves nothing to put back";
    }
    // There is no fixture here, so this call also undoes the changes above for tests that run
    // later in the same process.
    engine::ResetRegistry::ResetAll();
    for (const Piece& p : pieces) EXPECT_TRUE(p.fresh()) << p.name;
}
