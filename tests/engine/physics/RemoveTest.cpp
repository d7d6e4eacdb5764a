#include <gtest/gtest.h>

#include "engine/physics/PhysicsTest.h"

using namespace engine;
using twtest::PhysicsTest;

// Colliders and bodies leaving from the front, the middle and the end of the world's lists
// leave the others fully in the world: each remaining one still follows its transform and
// meets a visitor, the removed ones do not, and the removed ones can join again.
TEST_F(PhysicsTest, RemovingAnyColliderOrBodyKeepsTheOthersInTheWorld) {
    std::vector<GameObject*> zones;
    for (int i = 0; i < 6; ++i) {
        zones.push_back(Box("Zone" + std::to_string(i), {20.0f * i, 50, 0}, {2, 2, 2}, true));
        Record(zones.back());
    }
    std::vector<GameObject*> balls;
    for (int i = 0; i < 4; ++i) balls.push_back(Ball("Ball" + std::to_string(i), {20.0f * i, -50, 0}, true));
    Steps(1);
    ASSERT_EQ(world->ColliderCount(), 10u);
    ASSERT_EQ(world->BodyCount(), 4u);

    for (int i : {0, 3, 5}) zones[i]->SetActive(false);
    balls[0]->SetActive(false);
    balls[3]->SetActive(false);
    EXPECT_EQ(world->ColliderCount(), 5u);
    EXPECT_EQ(world->BodyCount(), 2u);

    // Everything still listed comes to the visitor; what left stays where Bullet last had it.
    GameObject* visitor = Ball("Visitor", {0, 0, 0}, true);
    auto gather = [&] {
        for (GameObject* z : zones) z->transform().SetPosition({0, 0, 0});
        for (GameObject* b : balls) b->transform().SetPosition({0, 0, 0});
    };
    gather();
    Steps(2);
    auto entered = [&](const std::string& zone, const std::string& who = "Visitor") {
        return !Lines(zone + ":Enter(" + who + ")").empty();
    };
    for (int i = 0; i < 6; ++i) EXPECT_EQ(entered("Zone" + std::to_string(i)), i != 0 && i != 3 && i != 5) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(entered("Zone1", "Ball" + std::to_string(i)), i == 1 || i == 2) << i;

    for (int i : {0, 3, 5}) zones[i]->SetActive(true);
    balls[0]->SetActive(true);
    balls[3]->SetActive(true);
    EXPECT_EQ(world->ColliderCount(), 11u);
    EXPECT_EQ(world->BodyCount(), 5u);
    trace.clear();
    gather();
    Steps(2);
    for (int i : {0, 3, 5}) EXPECT_TRUE(entered("Zone" + std::to_string(i))) << i;
    EXPECT_TRUE(entered("Zone4", "Ball3"));

    // Destroying every object in turn, from either end, empties both lists.
    for (int i : {5, 0, 2, 1, 4, 3}) GameObject::Destroy(zones[i]);
    for (GameObject* b : balls) GameObject::Destroy(b);
    GameObject::Destroy(visitor);
    Steps(1);
    EXPECT_EQ(world->ColliderCount(), 0u);
    EXPECT_EQ(world->BodyCount(), 0u);
}
