#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "app/autoplay/Pilot.h"

namespace tillwick::autoplay {
namespace {

// A car-like body: it turns no tighter than its wheelbase and full lock allow, as the farm
// vehicles do, so a pursuit that circles round a point shows up here.
struct Bicycle {
    GroundPose pose;
    float speed = 0;
    void Step(const DriveCommand& c, float dt) {
        const float wheelbase = 3.5f, lock = glm::radians(32.0f);
        speed = std::clamp(speed + (c.throttle * 3.0f - c.brake * 8.0f) * dt, 0.0f, 6.0f);
        const float turn = speed / wheelbase * std::tan(c.steer * lock) * dt;  // positive steers right
        const float a = std::atan2(pose.heading.x, pose.heading.y) + turn;
        pose.heading = {std::sin(a), std::cos(a)};
        pose.position += pose.heading * speed * dt;
    }
};

TEST(Pilot, SteersTowardsTheSideTheTargetIsOn) {
    const glm::vec2 north(0, 1);
    EXPECT_GT(Pilot::SteerAngle(north, {1, 1}), 0) << "a target ahead on the right (+x) steers right";
    EXPECT_LT(Pilot::SteerAngle(north, {-1, 1}), 0);
    EXPECT_NEAR(Pilot::SteerAngle(north, {0, 5}), 0, 1e-6);
    EXPECT_NEAR(std::fabs(Pilot::SteerAngle(north, {0, -1})), glm::pi<float>(), 1e-5);
    EXPECT_NEAR(Pilot::SteerAngle({1, 0}, {0, -1}), glm::half_pi<float>(), 1e-5) << "facing +x, -z is to the right";
}

TEST(Pilot, SettlesOntoTheLaneAndReachesItsEndFromAnyStart) {
    // A lane along +x at z = 0, as the field lanes are: run in, over the field, run out.
    const std::vector<glm::vec2> lane = {{-10, 0}, {0, 0}, {30, 0}, {32, 0}};
    const struct {
        const char* name;
        GroundPose start;
    } cases[] = {
        {"on the lane", {{-12, 0}, {1, 0}}},   {"beside it", {{-12, 6}, {1, 0}}},
        {"facing away", {{-8, 4}, {-1, 0}}},   {"just turned out of the last lane", {{-12, 4}, {0, 1}}},
        {"past its start", {{5, -5}, {0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pilot pilot;
        pilot.SetPath(lane);
        Bicycle body{c.start};
        float worstOnField = 0, t = 0;
        for (; t < 90 && !pilot.Arrived(); t += 0.02f) {
            body.Step(pilot.Steer(body.pose, body.speed), 0.02f);
            if (body.pose.position.x > 8 && body.pose.position.x < 30)
                worstOnField = std::max(worstOnField, std::fabs(body.pose.position.y));
        }
        EXPECT_TRUE(pilot.Arrived()) << "still driving after " << t << " s at " << body.pose.position.x << ","
                                     << body.pose.position.y;
        // A patch is 4 m across: an implement centred within 2 m of the lane stays on its patches.
        EXPECT_LT(worstOnField, 2.0f) << "the second half of the field is driven off the lane";
    }
}

TEST(Pilot, AWalkerAimsAlongThePathAndStopsAtItsEnd) {
    Pilot pilot;
    Pilot::Tuning walking;
    walking.lookAhead = 1.5f;
    walking.arrive = 0.8f;
    pilot.SetTuning(walking);
    pilot.SetPath({{0, 0}, {0, 10}, {4, 10}});
    glm::vec2 at(0, 0);
    int steps = 0;
    while (auto aim = pilot.Aim(at)) {
        at += glm::normalize(*aim - at) * 0.05f;
        ASSERT_LT(++steps, 1000) << "never arrives";
    }
    EXPECT_LT(glm::length(at - glm::vec2(4, 10)), 0.9f);
    EXPECT_FALSE(pilot.Aim(at)) << "arrived stays arrived";
}

}  // namespace
}  // namespace tillwick::autoplay
