/*
 * Checks the percentile arithmetic and the JSON built from a report filled in by hand, without
 * playing a level. The JSON is parsed again and read by key, so its layout and key order do not
 * matter.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/autoplay/AutoplayReport.h"

namespace tillwick {
namespace {

TEST(AutoplayReport, PercentilesInterpolateBetweenRanks) {
    // The rank is share times (count - 1) in the sorted values. For 0.95 of five values it is 3.8,
    // which gives 40 + 0.8 * 10 = 48; the unsorted four have rank 1.5, halfway between 2 and 3. An
    // empty list gives 0.
    const struct {
        std::vector<double> values;
        double share, expected;
    } cases[] = {
        {{}, 0.5, 0},
        {{7}, 0.95, 7},
        {{4, 1, 3, 2}, 0.5, 2.5},
        {{10, 20, 30, 40, 50}, 0.95, 48},
        {{10, 20, 30, 40, 50}, 1.0, 50},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(AutoplayReport::Percentile(c.values, c.share), c.expected);
}

TEST(AutoplayReport, JsonHoldsEveryLevelTotalsMemoryAndFrameTimes) {
    AutoplayReport r;
    r.mode = "headless";
    // Values are matched to fields by position, so a field added in the middle would shift them.
    // The second level stops early and leaves its remaining fields at their defaults.
    r.levels = {{1, 0, true, 40.5, 2430, 0.2, "2:14", 0, 3, 1.5, 1, 5.5, 7.25, 1.5, 2.75, 0.5f, 0.75f},
                {1, 1, false, 360, 21600, 1.5, "0:00", 0, 2, 0.25, 4}};
    r.loops = {{1, 1, 2, 1.8, 30 << 20, 2}};
    r.frameMillis = {1, 2, 3, 4};
    r.presentMillis = {0.5, 1, 1.5};
    // Malformed text makes parse throw, which fails the test.
    const auto j = nlohmann::json::parse(r.Json());
    ASSERT_EQ(j["levels"].size(), 2u);
    EXPECT_EQ(j["levels"][1]["won"], false);
    EXPECT_EQ(j["levels"][0]["clock"], "2:14");
    EXPECT_DOUBLE_EQ(j["levels"][0]["frameMillis"]["p95"].get<double>(), 7.25) << "each level's own frame times";
    EXPECT_DOUBLE_EQ(j["levels"][0]["frameMillis"]["median"].get<double>(), 5.5);
    EXPECT_DOUBLE_EQ(j["levels"][0]["presentMillis"]["p95"].get<double>(), 2.75) << "the present apart from the work";
    EXPECT_DOUBLE_EQ(j["levels"][0]["renderScale"]["lowest"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(j["levels"][0]["renderScale"]["median"].get<double>(), 0.75);
    EXPECT_EQ(j["totals"]["levelsWon"], 1);
    // Totals add up both levels, won or not: 40.5 + 360 seconds here, and 2430 + 21600 frames
    // below.
    EXPECT_DOUBLE_EQ(j["totals"]["gameSeconds"].get<double>(), 400.5);
    EXPECT_EQ(j["totals"]["levelFrames"], 24030);
    EXPECT_EQ(j["totals"]["errorsLogged"], 2);
    EXPECT_EQ(j["levels"][1]["fenceContacts"], 2);
    EXPECT_EQ(j["totals"]["fenceContacts"], 5);
    EXPECT_DOUBLE_EQ(j["totals"]["fenceSeconds"].get<double>(), 1.75);
    EXPECT_EQ(j["totals"]["reversals"], 5);
    EXPECT_EQ(j["residentBytes"]["peak"], 30 << 20);
    // The median over the run's own list 1, 2, 3, 4, kept apart from the 5.5 of the first level.
    EXPECT_DOUBLE_EQ(j["frameMillis"]["median"].get<double>(), 2.5);
    EXPECT_DOUBLE_EQ(j["presentMillis"]["median"].get<double>(), 1);
    EXPECT_EQ(j["mode"], "headless");
}

}  // namespace
}  // namespace tillwick
