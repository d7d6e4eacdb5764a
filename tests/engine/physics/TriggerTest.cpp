#include <gtest/gtest.h>

#include "engine/physics/PhysicsTest.h"

using namespace engine;
using twtest::PhysicsTest;
using Trace = std::vector<std::string>;

namespace {

// How a visitor is carried through a trigger standing at the origin.
enum class Carry { DynamicVelocity, KinematicTransform, KinematicMovePosition };

struct PassCase {
    const char* name;
    Carry carry;
};

}  // namespace

// A visitor that passes right through a trigger gets one enter and one exit, and so does the
// trigger; a kinematic visitor meets a static trigger too.
TEST_F(PhysicsTest, PassingThroughATriggerSendsOneEnterAndOneExitToBoth) {
    const PassCase cases[] = {
        {"dynamic body with a velocity", Carry::DynamicVelocity},
        {"kinematic body moved by its transform", Carry::KinematicTransform},
        {"kinematic body moved by MovePosition", Carry::KinematicMovePosition},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        GameObject* visitor = Ball("Visitor", {-4, 0, 0}, c.carry != Carry::DynamicVelocity);
        Record(zone);
        Record(visitor);
        auto* rb = visitor->GetComponent<Rigidbody>();
        if (c.carry == Carry::DynamicVelocity) rb->SetVelocity({5, 0, 0});
        for (int i = 0; i < 100; ++i) {  // 2 s at 5 m/s: from x = -4 to x = 6
            const glm::vec3 next = visitor->transform().Position() + glm::vec3(0.1f, 0, 0);
            if (c.carry == Carry::KinematicTransform) visitor->transform().SetPosition(next);
            if (c.carry == Carry::KinematicMovePosition) rb->MovePosition(next);
            Steps(1);
        }
        EXPECT_GT(visitor->transform().Position().x, 5.0f);
        EXPECT_EQ(trace,
                  (Trace{"Zone:Enter(Visitor)", "Visitor:Enter(Zone)", "Zone:Exit(Visitor)", "Visitor:Exit(Zone)"}));
        GameObject::Destroy(zone);
        GameObject::Destroy(visitor);
        Steps(1);
    }
}

// Deactivating the visitor from inside its enter sends exactly one exit, and nothing after,
// even while the inactive visitor keeps standing inside the trigger.
TEST_F(PhysicsTest, DeactivatingInsideATriggerSendsOneExitAndNothingAfter) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* visitor = Ball("Visitor", {0, 0, 0});
    Record(zone)->onEnter = [](Collider& other) { other.gameObject().SetActive(false); };
    Record(visitor);
    Steps(10);
    // The zone hears the whole enter before the exit; the visitor, inactive, hears nothing more.
    EXPECT_EQ(trace, (Trace{"Zone:Enter(Visitor)", "Zone:Exit(Visitor)"}));
    EXPECT_EQ(world->TouchingPairCount(), 0u);

    trace.clear();
    zone->GetComponent<twtest::PhysicsRecorder>()->onEnter = nullptr;
    visitor->SetActive(true);
    Steps(2);
    EXPECT_EQ(trace, (Trace{"Zone:Enter(Visitor)", "Visitor:Enter(Zone)"}));
}

// Destroying either side from inside a notification is safe: the survivor gets one exit,
// the doomed side nothing after its end.
TEST_F(PhysicsTest, DestroyingInsideANotificationIsSafe) {
    struct DestroyCase {
        const char* name;
        bool destroyZone;  // else the visitor
        Trace expected;
    };
    const DestroyCase cases[] = {
        {"zone destroys the visitor", false, {"Zone:Enter(Visitor)", "Zone:Exit(Visitor)"}},
        {"zone destroys itself", true, {"Zone:Enter(Visitor)", "Visitor:Enter(Zone)", "Visitor:Exit(Zone)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        GameObject* visitor = Ball("Visitor", {0, 0, 0});
        const bool destroyZone = c.destroyZone;
        Record(zone)->onEnter = [zone, destroyZone](Collider& other) {
            GameObject::Destroy(destroyZone ? zone : &other.gameObject());
        };
        Record(visitor);
        Steps(5);
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(world->TouchingPairCount(), 0u);
        GameObject::Destroy(destroyZone ? visitor : zone);
        Steps(1);
        EXPECT_EQ(world->ColliderCount(), 0u);
    }
}

// Disabling the trigger's collider ends the overlap at once; enabling it again starts a new one.
TEST_F(PhysicsTest, DisablingAColliderSendsTheExit) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* visitor = Ball("Visitor", {0, 0, 0});
    Record(zone);
    Record(visitor);
    Steps(3);
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(trace, (Trace{"Zone:Enter(Visitor)", "Visitor:Enter(Zone)", "Zone:Exit(Visitor)", "Visitor:Exit(Zone)"}));
    Steps(3);
    EXPECT_EQ(trace.size(), 4u);
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Lines("Enter").size(), 4u);
}

// Notifications of one step go out sorted by object id, whatever order the colliders joined
// the world in; both objects of a pair hear it, the lower id first.
TEST_F(PhysicsTest, NotificationsAreSortedByObjectId) {
    GameObject* visitors[3];
    for (int i = 0; i < 3; ++i) {
        std::string name = "V";
        name += std::to_string(i + 1);  // appended: GCC 12 -O2 misreads "V" + std::to_string(...)
        visitors[i] = Ball(name, {static_cast<float>(i - 1) * 1.2f, 0, 0});
        visitors[i]->SetActive(false);
        Record(visitors[i]);
    }
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 2, 2}, true);
    Record(zone);
    for (int i = 2; i >= 0; --i) visitors[i]->SetActive(true);  // join in reverse
    Steps(1);
    EXPECT_EQ(trace, (Trace{"V1:Enter(Zone)", "Zone:Enter(V1)", "V2:Enter(Zone)", "Zone:Enter(V2)", "V3:Enter(Zone)",
                            "Zone:Enter(V3)"}));
}

// A trigger and a visitor that move with no rigid body of their own are both static: they
// never meet. A trigger on a moving body meets static colliders.
TEST_F(PhysicsTest, StaticCollidersNeverMeetButCarriedTriggersMeetStatics) {
    Record(Box("Zone", {0, 0, 0}, {2, 2, 2}, true));
    Record(Box("Wall", {0, 0, 0}, {1, 1, 1}));
    Steps(2);
    EXPECT_TRUE(trace.empty());

    GameObject* cart = Ball("Cart", {0, 0, 0}, true);
    cart->GetComponent<SphereCollider>()->isTrigger = true;
    Record(cart);
    Steps(1);
    EXPECT_EQ(Lines("Cart:Enter").size(), 2u);  // the wall and the zone
}
