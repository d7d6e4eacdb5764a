#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay/FieldArea.h"
#include "app/autoplay/FieldPlan.h"

namespace tillwick::autoplay {
namespace {

std::vector<glm::vec2> Grid(int rows, int columns, glm::vec2 origin) {
    std::vector<glm::vec2> out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) out.push_back(origin + glm::vec2(c * 4.0f, r * 4.0f));
    return out;
}

TEST(FieldPlan, LanesCoverEveryPatchOnceAlternatingAndStartNearTheDriver) {
    const auto patches = Grid(4, 6, {0, 0});  // 20 m wide, 12 m deep
    const FieldPlan plan = FieldPlan::Cover(patches, 2.3f, 4.0f, {30, 13});
    ASSERT_EQ(plan.lanes.size(), 4u) << "lanes run along the longer side, one per row";
    size_t covered = 0;
    for (size_t i = 0; i < plan.lanes.size(); ++i) {
        const auto& lane = plan.lanes[i];
        covered += lane.covers.size();
        // Every covered patch lies on the lane's line, between its run-in and run-out.
        for (glm::vec2 p : lane.covers) {
            EXPECT_FLOAT_EQ(p.y, lane.path.front().y);
            EXPECT_GT(p.x, std::min(lane.path.front().x, lane.path.back().x));
            EXPECT_LT(p.x, std::max(lane.path.front().x, lane.path.back().x));
        }
        const float dir = lane.path.back().x - lane.path.front().x;
        if (i > 0) {
            EXPECT_LT(dir * (plan.lanes[i - 1].path.back().x - plan.lanes[i - 1].path.front().x), 0) << "lane " << i;
        }
    }
    EXPECT_EQ(covered, patches.size());
    EXPECT_FLOAT_EQ(plan.lanes.front().path.front().y, 12) << "the row nearest the driver first";
    EXPECT_GT(plan.lanes.front().path.front().x, 20) << "entered from the driver's end";
    // A trailing implement needs the run-out; a leading one the run-in.
    EXPECT_NEAR(plan.lanes.front().path.back().x, 0 - 2.3f - 1.0f, 1e-4);
    const FieldPlan ahead = FieldPlan::Cover(patches, -3.0f, 4.0f, {30, 13});
    EXPECT_NEAR(ahead.lanes.front().path.front().x, 20 + 4 + 3, 1e-4);
}

TEST(FieldPlan, AGivenAxisTurnsTheLanesSquareToTheGate) {
    const FieldPlan plan = FieldPlan::Cover(Grid(4, 6, {0, 0}), 2.3f, 4.0f, {9, -20}, glm::vec2(0, 1));
    ASSERT_EQ(plan.lanes.size(), 6u) << "one lane per column";
    // Lanes go from one side of the field to the other: the end column nearer the gate first.
    EXPECT_FLOAT_EQ(plan.lanes.front().path.front().x, 0);
    EXPECT_LT(plan.lanes.front().path.front().y, 0) << "run in from the gate's side";
    EXPECT_TRUE(FieldPlan::Cover({}, 1, 1, {0, 0}).lanes.empty());
}

TEST(FieldArea, TheGateIsWhereTheArrowMeetsTheFenceAndRoutesPassThroughIt) {
    // A 44 m square at (0, 85); the arrow from the yard points north into its south side.
    const FieldArea area = FieldArea::Seen({0, 85}, {22, 22}, {0, 40}, {0, 1});
    ASSERT_EQ(area.gates.size(), 1u);
    EXPECT_EQ(area.gates[0].at, glm::vec2(0, 63));
    EXPECT_EQ(area.gates[0].inward, glm::vec2(0, 1));
    EXPECT_TRUE(area.Contains({10, 90}));
    EXPECT_FALSE(area.Contains({0, 62}));

    const auto in = area.Route({10, 40}, {-5, 80});
    ASSERT_EQ(in.size(), 3u);
    EXPECT_EQ(in[0], glm::vec2(0, 63 - FieldArea::kApproach));
    EXPECT_EQ(in[1], glm::vec2(0, 63 + FieldArea::kApproach));
    EXPECT_EQ(in[2], glm::vec2(-5, 80));
    const auto out = area.Route({-5, 80}, {10, 40});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], in[1]) << "leaving goes out through the same gate";
    EXPECT_EQ(area.Route({1, 70}, {5, 100}), std::vector<glm::vec2>{glm::vec2(5, 100)}) << "no fence between";

    // An arrow that misses the area: the middle of the side facing the viewer.
    const FieldArea aside = FieldArea::Seen({0, 85}, {22, 22}, {60, 85}, {0, -1});
    EXPECT_EQ(aside.gates[0].at, glm::vec2(22, 85));
    EXPECT_EQ(aside.gates[0].inward, glm::vec2(-1, 0));
}

TEST(FieldArea, TheGatesAreTheGapsTheFenceLeaves) {
    // A 44 m square at (-70, 50): whole walls north and south, the west and east sides each
    // open 14 m in the middle.
    const glm::vec2 centre(-70, 50), half(22, 22);
    const std::vector<std::pair<glm::vec2, glm::vec2>> walls = {{{-70, 28}, {44, 0.4f}},    {{-70, 72}, {44, 0.4f}},
                                                                {{-92, 35.5f}, {0.4f, 15}}, {{-92, 64.5f}, {0.4f, 15}},
                                                                {{-48, 35.5f}, {0.4f, 15}}, {{-48, 64.5f}, {0.4f, 15}}};
    const auto area = FieldArea::FromWalls(centre, half, walls);
    ASSERT_TRUE(area);
    ASSERT_EQ(area->gates.size(), 2u);
    for (const auto& g : area->gates) {
        EXPECT_EQ(g.at.y, 50);
        EXPECT_EQ(g.inward, glm::vec2(g.at.x < centre.x ? 1 : -1, 0));
    }
    // A gap that runs into a corner is a gate too; one narrower than a vehicle is not.
    const auto corner = FieldArea::FromWalls(
        centre, half, {walls[0], {{-71, 72}, {42, 0.4f}}, {{-92, 50}, {0.4f, 44}}, {{-48, 56}, {0.4f, 32}}});
    ASSERT_TRUE(corner);
    ASSERT_EQ(corner->gates.size(), 1u);
    EXPECT_EQ(corner->gates[0].at, glm::vec2(-48, 34));

    // Closed all round, or no walls at all: no gate to be seen.
    EXPECT_FALSE(
        FieldArea::FromWalls(centre, half, {walls[0], walls[1], {{-92, 50}, {0.4f, 44}}, {{-48, 50}, {0.4f, 44}}}));
    EXPECT_FALSE(FieldArea::FromWalls(centre, half, {}));
}

TEST(FieldArea, RoutesTakeTheNearerGateAndKeepClearOfTheFenceCorners) {
    FieldArea area;
    area.centre = {0, 0};
    area.half = {22, 22};
    area.gates = {{{22, 0}, {-1, 0}}, {{-22, 0}, {1, 0}}};
    // In from the east: the east gate; out to the west: the west gate.
    EXPECT_EQ(area.Route({60, 5}, {0, 0}).front(), glm::vec2(22 + FieldArea::kApproach, 0));
    const auto west = area.Route({0, 0}, {-60, -5});
    ASSERT_EQ(west.size(), 3u);
    EXPECT_EQ(west[1], glm::vec2(-22 - FieldArea::kApproach, 0));

    // From the south: round the south-east corner at a distance first.
    const glm::vec2 from(3, -35);
    const auto way = area.Route(from, {0, 0});
    ASSERT_EQ(way.size(), 4u);
    const float c = 22 + FieldArea::kClearance;
    EXPECT_EQ(way[0], glm::vec2(c, -c));
    EXPECT_EQ(way[1], glm::vec2(22 + FieldArea::kApproach, 0));
    // From the far side (north-west), round two corners by the shorter way to the east gate...
    // or through the west gate, whichever is shorter: here the west one.
    EXPECT_EQ(area.Route({-30, 40}, {0, 0}).front(), glm::vec2(-22 - FieldArea::kApproach, 0));
    // Every leg of a route round the fence stays outside it.
    const auto far = area.AroundFence({5, 40}, {0, -40});
    ASSERT_EQ(far.size(), 2u);
    for (const glm::vec2& p : far) EXPECT_EQ(glm::abs(p), glm::vec2(c));
    EXPECT_TRUE(area.AroundFence({30, -30}, {30, 30}).empty()) << "a clear way needs no corner";
    // Between two points outside that the fence's corner stands between: round the corner too.
    const auto past = area.Route({-40, 25}, {10, 27});
    ASSERT_EQ(past.size(), 2u);
    EXPECT_EQ(past[0], glm::vec2(-c, c));
    EXPECT_EQ(past[1], glm::vec2(10, 27));
    EXPECT_EQ(area.Route({-40, 40}, {10, 40}), std::vector<glm::vec2>{glm::vec2(10, 40)}) << "clear of the fence";
}

}  // namespace
}  // namespace tillwick::autoplay
