#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTest.h"

using namespace engine;
using twtest::PhysicsTest;

// A dynamic body falls, lands on a static floor and writes its pose back; it hears the contact
// each step while it rests and one contact exit when it is lifted away.
TEST_F(PhysicsTest, DynamicBodyLandsAndReportsContactStayAndExit) {
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Ball("Ball", {0, 3, 0}, false, true);
    Record(floor);
    Record(ball);
    Steps(100);
    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
    ASSERT_FALSE(Lines("Ball:Stay(Floor)").empty());
    EXPECT_EQ(Lines("Ball:Stay(Floor)").size(), Lines("Floor:Stay(Ball)").size());

    // Contact normals point towards the receiver.
    glm::vec3 ballNormal{0}, floorNormal{0};
    ball->GetComponent<twtest::PhysicsRecorder>()->onStay = [&](Collision& c) { ballNormal = c.contacts.at(0).normal; };
    floor->GetComponent<twtest::PhysicsRecorder>()->onStay = [&](Collision& c) {
        floorNormal = c.contacts.at(0).normal;
        EXPECT_EQ(c.rigidbody, ball->GetComponent<Rigidbody>());
    };
    Steps(1);
    EXPECT_GT(ballNormal.y, 0.9f);
    EXPECT_LT(floorNormal.y, -0.9f);

    trace.clear();
    Physics::Teleport(*ball, {0, 10, 0});
    Steps(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"Floor:Leave(Ball)", "Ball:Leave(Floor)"}));
}

// Switching a body kinematic and back never launches it: a kinematic body that was dragged far
// in one step has a huge velocity, and a body turned dynamic starts at rest.
TEST_F(PhysicsTest, KinematicSwitchDoesNotLaunchTheBody) {
    GameObject* ball = Ball("Ball", {0, 5, 0}, false, true);
    auto* rb = ball->GetComponent<Rigidbody>();
    Steps(10);
    ASSERT_LT(rb->velocity().y, -1.0f);

    rb->SetKinematic(true);
    EXPECT_TRUE(rb->isKinematic());
    const float y = ball->transform().Position().y;
    Steps(5);
    EXPECT_FLOAT_EQ(ball->transform().Position().y, y);  // no gravity on a kinematic body

    ball->transform().SetPosition({40, 5, 0});  // 40 m in one step
    Steps(1);
    EXPECT_GT(glm::length(rb->velocity()), 100.0f);
    rb->SetKinematic(false);
    EXPECT_FLOAT_EQ(glm::length(rb->velocity()), 0.0f);
    Steps(5);
    EXPECT_NEAR(ball->transform().Position().x, 40.0f, 1e-3f);
    EXPECT_LT(glm::length(rb->velocity()), 1.0f);  // only gravity's 0.1 s worth
}

// A kinematic body pushes dynamic ones; a dynamic one whose transform is set goes there.
TEST_F(PhysicsTest, BodiesFollowTheirTransforms) {
    GameObject* pusher = Ball("Pusher", {-2, 0, 0}, true);
    GameObject* crate = Ball("Crate", {0, 0, 0});
    for (int i = 0; i < 25; ++i) {
        pusher->transform().Translate({0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_GT(crate->transform().Position().x, 1.0f);

    crate->transform().SetPosition({0, 50, 0});
    crate->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Steps(1);
    EXPECT_NEAR(crate->transform().Position().y, 50.0f, 1e-3f);
}

// Rays report the closest solid collider, exactly even on a field-sized box, skip triggers
// unless asked, and skip the caster.
TEST_F(PhysicsTest, RaycastFindsTheClosestCollider) {
    Box("Ground", {0, -0.5f, 0}, {1000, 1, 1000});
    Box("Zone", {0, 2, 0}, {2, 2, 2}, true);
    GameObject* ball = Ball("Ball", {0, 5, 0});
    GameObject* wall = Box("Wall", {0, 1, 5}, {4, 2, 0.2f});
    Steps(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject().name, "Ball");
    EXPECT_EQ(hit.rigidbody(), ball->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 100.0f, ball));
    EXPECT_EQ(hit.gameObject().name, "Ground");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_GT(hit.normal.y, 0.99f);

    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 100.0f, ball, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject().name, "Zone");

    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 1.0f, ball));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}, 100.0f));       // no direction

    // A static collider follows its object.
    wall->transform().SetPosition({0, 1, -5});
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10.0f, ball));  // not yet synced: hits the old place
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10.0f, ball));
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, -1}, hit, 10.0f, ball));
    EXPECT_EQ(hit.gameObject().name, "Wall");
}

// An upright cylinder is round seen from above over its whole height and flat on top; one laid
// along x is round seen from the side.
TEST_F(PhysicsTest, CylindersAreRoundAcrossTheirAxis) {
    GameObject* post = Make("Post");
    auto* upright = post->AddComponent<CylinderCollider>();
    upright->radius = 1;
    upright->height = 2;
    upright->center = {0, 1, 0};
    GameObject* log = Make("Log");
    log->transform().SetPosition({0, 0, 20});
    auto* lying = log->AddComponent<CylinderCollider>();
    lying->radius = 0.5f;
    lying->height = 4;
    lying->direction = CylinderCollider::X;
    Steps(1);

    RaycastHit hit;
    for (const float y : {0.05f, 1.0f, 1.95f}) {  // a capsule would narrow towards its ends
        ASSERT_TRUE(Physics::Raycast({5, y, 0}, {-1, 0, 0}, hit)) << y;
        EXPECT_NEAR(hit.distance, 4.0f, 0.01f) << y;
    }
    // Corner on: a box's corner would be met at sqrt(2) from the axis.
    ASSERT_TRUE(Physics::Raycast({5, 1, 5}, glm::normalize(glm::vec3(-1, 0, -1)), hit));
    EXPECT_NEAR(hit.distance, std::sqrt(50.0f) - 1, 0.01f);
    EXPECT_NEAR(hit.normal.x, hit.normal.z, 0.03f);
    ASSERT_TRUE(Physics::Raycast({0.5f, 5, 0.5f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 0.01f) << "flat on top";
    EXPECT_FALSE(Physics::Raycast({5, 2.2f, 0}, {-1, 0, 0}, 10.0f));

    ASSERT_TRUE(Physics::Raycast({1.9f, 3, 20}, {0, -1, 0}, hit)) << "along x it runs 2 m each way";
    EXPECT_NEAR(hit.point.y, 0.5f, 0.01f);
    ASSERT_TRUE(Physics::Raycast({0, 3, 20.3f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.4f, 0.01f) << "round across x";
    EXPECT_FALSE(Physics::Raycast({2.2f, 3, 20}, {0, -1, 0}, 10.0f));
}

// Colliders on children of a body move with it as one compound, and a collider whose body
// goes away becomes static.
TEST_F(PhysicsTest, ChildCollidersJoinTheirParentsBody) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* cart = Make("Cart");
    cart->transform().SetPosition({0, 3, 0});
    GameObject* left = Box("Left", {-1, 3, 0}, {0.5f, 0.5f, 0.5f});
    GameObject* right = Box("Right", {1, 3, 0}, {0.5f, 0.5f, 0.5f});
    left->transform().SetParent(cart);
    right->transform().SetParent(cart);
    auto* rb = cart->AddComponent<Rigidbody>();
    EXPECT_EQ(left->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    Steps(100);
    EXPECT_NEAR(cart->transform().Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(left->transform().Position().y, 0.25f, 0.03f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject().name, "Right");
    EXPECT_EQ(hit.rigidbody(), rb);

    rb->SetEnabled(false);
    EXPECT_EQ(right->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject().name, "Right");
}

// A world made after the scene adopts what is already enabled; one that goes first leaves
// its colliders out of any world.
TEST_F(PhysicsTest, WorldAdoptsAndReleasesComponents) {
    GameObject* ball = Ball("Ball", {0, 5, 0}, false, true);
    world.reset();
    EXPECT_FALSE(ball->GetComponent<Rigidbody>()->InWorld());
    Steps(5);
    EXPECT_FLOAT_EQ(ball->transform().Position().y, 5.0f);

    world = std::make_unique<PhysicsWorld>();
    engine_->AddSubsystem(world.get());
    EXPECT_TRUE(ball->GetComponent<SphereCollider>()->InWorld());
    EXPECT_EQ(world->BodyCount(), 1u);
    Steps(5);
    EXPECT_LT(ball->transform().Position().y, 5.0f);
}

TEST_F(PhysicsTest, MoreContactsThanThePoolsHoldStillCollide) {
    // Two hundred balls on a floor: more touching pairs than the pools were sized for, so the
    // rest must come from the heap and still hold the balls up.
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 200; ++i)
        balls.push_back(Ball("Ball" + std::to_string(i), {(i % 20) * 2.0f - 19, 1, (i / 20) * 2.0f - 9}, false, true));
    Steps(60);
    EXPECT_GT(world->PeakManifolds(), static_cast<size_t>(PhysicsWorld::kManifoldPoolSize));
    for (GameObject* b : balls) EXPECT_NEAR(b->transform().Position().y, 0.5f, 0.05f) << b->name;
}
