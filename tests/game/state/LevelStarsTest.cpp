#include <gtest/gtest.h>

#include <cmath>

#include "game/state/LevelStars.h"

using namespace LevelStars;

TEST(LevelStars, TheClockLeftDecidesOneToThreeStars) {
    const Rule draft;  // two with a fifth of the clock left, three with two fifths
    struct Case {
        float left, limit;
        int stars;
    };
    const Case cases[] = {
        {200, 200, 3},   {80, 200, 3},  // exactly two fifths left still earns three
        {79.9f, 200, 2}, {40, 200, 2},  // exactly a fifth earns two
        {39.9f, 200, 1}, {0, 200, 1},   // a win in the last moment still earns one
        {250, 200, 3},   {-5, 200, 1},  // readings past either end count as the end
        {0, 0, 3},       {12, 0, 3},    // no limit: nothing to beat
        {5, NAN, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Earned(c.left, c.limit, draft), c.stars) << c.left << " of " << c.limit;
    const Rule strict{0.5f, 0.9f};
    EXPECT_EQ(Earned(170, 200, strict), 2);
    EXPECT_EQ(Earned(180, 200, strict), 3);
}

TEST(LevelStars, TheBestIsKeptUnderItsOwnKeyAndDamagedValuesStayInRange) {
    EXPECT_EQ(Key(0), "Stars0");
    EXPECT_EQ(Key(24), "Stars24");
    EXPECT_EQ(Better(3, 1), 3) << "a slower replay takes nothing away";
    EXPECT_EQ(Better(1, 2), 2);
    EXPECT_EQ(Better(0, 1), 1) << "a key never written reads 0";
    EXPECT_EQ(Better(99, 1), 3);
    EXPECT_EQ(Better(-4, 2), 2);
    EXPECT_EQ(FromStored(-1), 0);
    EXPECT_EQ(Row(2), "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x86");
    EXPECT_EQ(Row(0), "\xE2\x98\x86\xE2\x98\x86\xE2\x98\x86");
    EXPECT_EQ(Row(7), Row(3));
}
