#include <gtest/gtest.h>

#include <string>

#include "engine/store/Prefs.h"
#include "game/menus/Main_Menu.h"

using engine::Prefs;

namespace {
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
    for (int n = 0; n < 25; ++n) EXPECT_EQ(Lock(n), n % 5 == 0 ? 0 : 1) << "level " << n;
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 0);
    EXPECT_FALSE(Prefs::HasKey("SelectedVehicle"));  // no other key gets a first-run value
    EXPECT_FALSE(Prefs::HasKey("Unlocked1"));
}

TEST(FirstTime, RunningAgainRelocksButKeepsCoins) {
    Prefs::UseMemory();
    Main_Menu menu;
    menu.FirstTime();
    Prefs::SetInt("lvl_lockstate3", 0);
    Prefs::SetInt("TotalScore", 500);
    menu.FirstTime();
    EXPECT_EQ(Lock(3), 1);
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 500);
}
