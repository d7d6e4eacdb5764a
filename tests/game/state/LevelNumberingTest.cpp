/*
 * Checks how a level number splits into a crop and a job, and which names follow from each.
 */
#include <gtest/gtest.h>

#include "game/state/LevelNumbering.h"

using namespace LevelNumbering;

TEST(LevelNumbering, LevelGivesCropGroupAndJob) {
    struct Case {
        int level, crop, job;
        const char* area;
        const char* tag;
    };
    // The rows fit five levels to a crop: 17 is 3 * 5 + 2, giving crop 3 (Rice) and job 2
    // (Watering).
    const Case cases[] = {
        {0, Wheat, Ploughing, "WheatAREA", "Plougher"},  {1, Wheat, Seeding, "WheatAREA", "Seeder"},
        {13, Corn, Harvesting, "CornAREA", "Harvester"}, {17, Rice, Watering, "RiceAREA", "Sprayer"},
        {21, Cotton, Seeding, "CottonAREA", "Seeder"},   {24, Cotton, Transport, "CottonAREA", ""},
        {9, Sunflower, Transport, "SunflowerAREA", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CropGroup(c.level), c.crop) << c.level;
        EXPECT_EQ(JobOf(c.level), c.job) << c.level;
        EXPECT_STREQ(CropAreaName(CropGroup(c.level)), c.area) << c.level;
        EXPECT_STREQ(ImplementTag(JobOf(c.level)), c.tag) << c.level;
    }
    EXPECT_FALSE(IsValidLevel(25));
    EXPECT_FALSE(IsValidLevel(-1));
    // Crops run from 0 to 4, so 5 is the first without an area; it must give an empty string, as a
    // null pointer would fail this comparison.
    EXPECT_STREQ(CropAreaName(5), "");
}
