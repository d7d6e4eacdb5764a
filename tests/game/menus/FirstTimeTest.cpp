/*
 * Runs Main_Menu::FirstTime against an in-memory Prefs store, once on an empty store and once over
 * values a player has changed. Together the two tests fix the rule that defaults are written where
 * a key is missing and leave stored values alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/store/Prefs.h"
#include "game/menus/Main_Menu.h"

using engine::Prefs;

namespace {
// A missing key also reads 0, the same as an open level, so an expected 1 is the stronger proof
// that something was stored.
int Lock(int n) { return Prefs::GetInt("lvl_lockstate" + std::to_string(n)); }
}  // namespace

TEST(FirstTime, WritesTheFirstRunDefaults) {
    Prefs::UseMemory();
    // A fresh install reads 0 everywhere.
    EXPECT_EQ(Prefs::GetInt("FirstTime"), 0);
    EXPECT_EQ(Lock(3), 0);
    Prefs::SetInt("TotalScore", 0);

    Main_Menu menu;
    menu.FirstTime();
    EXPECT_EQ(Prefs::GetInt("FirstTime"), 1);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 1.0f);
    EXPECT_EQ(Prefs::GetFloat("Music"), 1.0f);
    EXPECT_EQ(Prefs::GetInt("tractorPrice_01"), 8000);
    EXPECT_EQ(Prefs::GetInt("tractorPrice_02"), 13000);
    EXPECT_EQ(Prefs::GetInt("tractorPrice_03"), 20000);
    // The first level of each group of five starts open: 0, 5, 10, 15 and 20. The other twenty are
    // locked.
    for (int n = 0; n < 25; ++n) EXPECT_EQ(Lock(n), n % 5 == 0 ? 0 : 1) << "level " << n;
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 0);
    EXPECT_FALSE(Prefs::HasKey("SelectedVehicle"));  // no other key gets a first-run value
    EXPECT_FALSE(Prefs::HasKey("Unlocked1"));
}

TEST(FirstTime, RunningAgainOnlyFillsWhatIsMissing) {
    // A store that lost "FirstTime" (or holds another value or type there) keeps every stored
    // unlock, price, purchase and volume: the defaults fill the gaps and lower nothing.
    for (const bool floatFlag : {false, true}) {
        SCOPED_TRACE(floatFlag ? "FirstTime held as a float" : "FirstTime holding 2");
        Prefs::UseMemory();
        Main_Menu menu;
        // The first call lays down the defaults; the changes below then stand for a player's
        // progress and for lost keys before the second call.
        menu.FirstTime();
        // The default here is 1, so a second run that wrote defaults blindly would lock the level
        // again.
        Prefs::SetInt("lvl_lockstate3", 0);
        Prefs::SetInt("TotalScore", 500);
        Prefs::SetInt("Unlocked2", 2);
        Prefs::SetInt("tractorPrice_02", 9000);
        Prefs::SetFloat("Volume", 0.4f);
        Prefs::DeleteKey("lvl_lockstate7");
        Prefs::DeleteKey("Music");
        if (floatFlag)
            Prefs::SetFloat("FirstTime", 1.0f);
        else
            Prefs::SetInt("FirstTime", 2);
        menu.FirstTime();
        // The flag ends as the integer 1 whether it held a float or another number.
        EXPECT_EQ(Prefs::GetInt("FirstTime"), 1);
        EXPECT_EQ(Lock(3), 0);
        EXPECT_EQ(Lock(7), 1);  // missing: filled
        EXPECT_EQ(Lock(8), 1);
        EXPECT_EQ(Lock(5), 0);
        EXPECT_EQ(Prefs::GetInt("TotalScore"), 500);
        EXPECT_EQ(Prefs::GetInt("Unlocked2"), 2);
        EXPECT_EQ(Prefs::GetInt("tractorPrice_02"), 9000);
        EXPECT_EQ(Prefs::GetFloat("Volume"), 0.4f);
        EXPECT_EQ(Prefs::GetFloat("Music"), 1.0f);
    }
}
