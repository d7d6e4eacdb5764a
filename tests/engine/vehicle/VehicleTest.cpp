#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTest.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/Pedals.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "support/TestActions.h"

using namespace engine;

namespace {

// A stand-in for an on-screen pedal button.
class FakePedal : public Behaviour {
    TW_COMPONENT(FakePedal)
public:
    bool held = false;
};

class VehicleTest : public twtest::PhysicsTest {
public:
    engine::RuntimeBuilder Needs() const override { return engine::RuntimeBuilder().WithInput(); }
    void SetUp() override {
        PhysicsTest::SetUp();
        twtest::DefineDrivingActions();
        Prefs::UseMemory();
        Box("Ground", {0, -0.5f, 0}, {1000, 1, 1000});
    }
    // A tractor-sized vehicle standing at the position, facing +Z.
    VehicleController* Vehicle(const std::string& name, glm::vec3 position) {
        GameObject* o = Make(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {1.8f, 1.0f, 4.0f};
        box->center = {0, 0.3f, 0};  // the body's origin, its centre of mass, sits low in the box
        o->AddComponent<Rigidbody>()->mass = 1200;
        return o->AddComponent<VehicleController>();
    }
    void Hold(SDL_Keycode key, bool down = true) { Input::SimulateKey(key, down); }
    float Heading(const VehicleController& v) const {
        const glm::vec3 f = v.transform().Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

}  // namespace

// Full throttle for 20 s climbs through every gear to the top speed and never beyond it.
TEST_F(VehicleTest, FullThrottleNeverExceedsTheTopSpeed) {
    for (const float top : {20.0f, 45.0f}) {
        SCOPED_TRACE(top);
        VehicleController* v = Vehicle("Tractor", {0, 1, 0});
        v->maxSpeed = top;
        Steps(25);  // settle on the wheels
        EXPECT_EQ(v->WheelsOnGround(), 4);
        Hold(SDLK_w);
        float fastest = 0;
        int highestGear = 0;
        for (int i = 0; i < 1000; ++i) {
            Steps(1);
            fastest = std::max(fastest, v->CurrentSpeed());
            highestGear = std::max(highestGear, v->CurrentGear());
        }
        EXPECT_LE(fastest, top);
        EXPECT_GT(v->CurrentSpeed(), top * 0.95f);
        EXPECT_EQ(highestGear, v->gears);
        EXPECT_GT(v->transform().Up().y, 0.99f);
        Hold(SDLK_w, false);
        GameObject::Destroy(&v->gameObject());
        Steps(1);
    }
}

// Lower gears pull harder: the first few km/h come quicker than the last few.
TEST_F(VehicleTest, GearsShapeTheAcceleration) {
    VehicleController* v = Vehicle("Tractor", {0, 1, 0});
    v->maxSpeed = 40;
    Steps(25);
    Hold(SDLK_w);
    int stepsToTen = 0, stepsThirtyToForty = 0;
    for (int i = 0; i < 2000 && v->CurrentSpeed() < 39; ++i) {
        Steps(1);
        if (v->CurrentSpeed() < 10) ++stepsToTen;
        if (v->CurrentSpeed() >= 29 && v->CurrentSpeed() < 39) ++stepsThirtyToForty;
    }
    EXPECT_GT(stepsThirtyToForty, stepsToTen * 3 / 2);
}

// Steering right turns the heading right, left turns it left, at low speed, staying upright.
TEST_F(VehicleTest, SteeringTurnsTheVehicle) {
    struct Turn {
        SDL_Keycode key;
        float sign;
    };
    for (const Turn turn : {Turn{SDLK_d, 1.0f}, Turn{SDLK_LEFT, -1.0f}}) {
        SCOPED_TRACE(turn.sign);
        VehicleController* v = Vehicle("Tractor", {0, 1, 0});
        Steps(25);
        Hold(SDLK_w);
        Hold(turn.key);
        Steps(150);
        EXPECT_GT(Heading(*v) * turn.sign, 45.0f);
        EXPECT_GT(v->SteerAngle() * turn.sign, 10.0f);
        EXPECT_GT(v->transform().Up().y, 0.95f);
        Hold(SDLK_w, false);
        Hold(turn.key, false);
        GameObject::Destroy(&v->gameObject());
        Steps(1);
    }
}

// A speed limit below the top speed: full throttle settles at the limit, a vehicle arriving
// faster is held back to it within a few seconds, lifting the limit lets it climb again, and the
// steering keeps the wider lock of the slower speed, so at full lock it circles tighter than one
// whose top speed is the limit.
TEST_F(VehicleTest, ASpeedLimitHoldsTheVehicleBackAndItTurnsTighter) {
    VehicleController* v = Vehicle("Tractor", {0, 1, 0});
    v->maxSpeed = 35;
    Steps(25);
    Hold(SDLK_w);
    Steps(500);
    ASSERT_GT(v->CurrentSpeed(), 30.0f);
    v->speedLimit = 15;
    Steps(150);  // 3 s
    EXPECT_LE(v->CurrentSpeed(), 15.5f);
    float fastest = 0;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        fastest = std::max(fastest, v->CurrentSpeed());
    }
    EXPECT_LE(fastest, 15.5f);
    EXPECT_GT(v->CurrentSpeed(), 13.0f);
    v->speedLimit = 0;
    Steps(250);
    EXPECT_GT(v->CurrentSpeed(), 25.0f);
    Hold(SDLK_w, false);
    GameObject::Destroy(&v->gameObject());
    Steps(1);

    // The width of the circle driven at full lock and full throttle.
    auto circle = [&](float maxSpeed, float limit) {
        VehicleController* c = Vehicle("Circler", {0, 1, 0});
        c->maxSpeed = maxSpeed;
        c->speedLimit = limit;
        Steps(25);
        Hold(SDLK_w);
        Hold(SDLK_d);
        Steps(400);  // up to speed and round at least once
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 600; ++i) {
            Steps(1);
            low = std::min(low, c->transform().Position().x);
            high = std::max(high, c->transform().Position().x);
        }
        Hold(SDLK_w, false);
        Hold(SDLK_d, false);
        GameObject::Destroy(&c->gameObject());
        Steps(1);
        return high - low;
    };
    const float governed = circle(35, 15), slow = circle(15, 0);
    EXPECT_LT(governed, slow * 0.9f);
}

// The brake stops the vehicle and holds it; S brakes while rolling forward, then reverses,
// capped at the reverse speed.
TEST_F(VehicleTest, BrakesToAStopThenReverses) {
    VehicleController* v = Vehicle("Tractor", {0, 1, 0});
    Steps(25);
    Hold(SDLK_w);
    Steps(250);
    ASSERT_GT(v->CurrentSpeed(), 20.0f);
    Hold(SDLK_w, false);
    Hold(SDLK_SPACE);
    Steps(150);
    EXPECT_LT(v->CurrentSpeed(), 0.1f);
    const float z = v->transform().Position().z;
    Steps(100);
    EXPECT_NEAR(v->transform().Position().z, z, 0.02f);
    Hold(SDLK_SPACE, false);

    Hold(SDLK_w);
    Steps(100);
    Hold(SDLK_w, false);
    Hold(SDLK_s);
    Steps(1);
    EXPECT_GT(v->Inputs().brake, 0.0f);
    EXPECT_EQ(v->Inputs().reverse, 0.0f);
    Steps(500);
    EXPECT_LT(v->ForwardSpeed(), -1.0f);
    EXPECT_EQ(v->CurrentGear(), 0);
    EXPECT_LE(v->CurrentSpeed(), v->reverseSpeed);
}

// A held vehicle ignores the pedals and stops where it is; let go, it drives again.
TEST_F(VehicleTest, HeldInputStopsTheVehicle) {
    VehicleController* v = Vehicle("Tractor", {0, 1, 0});
    Steps(25);
    Hold(SDLK_w);
    Steps(100);
    ASSERT_GT(v->CurrentSpeed(), 5.0f);
    v->inputHeld = true;
    Steps(200);
    EXPECT_EQ(v->Inputs().throttle, 0.0f);
    EXPECT_LT(v->CurrentSpeed(), 0.1f);
    v->inputHeld = false;
    Steps(50);
    EXPECT_GT(v->CurrentSpeed(), 1.0f);
}

// Keyboard, gamepad and on-screen pedals each drive; the pad's stick steers. A pedal is a Button
// read through its held state, or whatever an installed reader says.
TEST_F(VehicleTest, GamepadAndPedalsDrive) {
    auto* button = Make("Accelerator")->AddComponent<Button>();
    Actions::Define("pedal", {ActionBinding::Key(SDLK_k)});
    button->holdAction = "pedal";  // held the way a finger on it would hold it
    FakePedal* fake = Make("FakeAccelerator")->AddComponent<FakePedal>();
    struct Source {
        const char* name;
        Component* pedal;
        std::function<void(bool)> press;
    };
    const Source sources[] = {
        {"keyboard", nullptr, [](bool on) { Input::SimulateKey(SDLK_UP, on); }},
        {"gamepad", nullptr,
         [](bool on) {
             Input::SimulatePadConnected(on);
             Input::SimulatePadAxis(PadAxis::RightTrigger, on ? 1.0f : 0.0f);
             Input::SimulatePadAxis(PadAxis::LeftX, on ? -1.0f : 0.0f);
         }},
        {"button pedal", button, [](bool on) { Input::SimulateKey(SDLK_k, on); }},
        {"pedal through a reader", fake,
         [fake](bool on) {
             fake->held = on;
             Pedals::SetReader(
                 on ? Pedals::Reader([](const Component& c) { return static_cast<const FakePedal&>(c).held; })
                    : nullptr);
         }},
    };
    for (const auto& s : sources) {
        SCOPED_TRACE(s.name);
        VehicleController* v = Vehicle("Tractor", {0, 1, 0});
        v->acceleratorPedal = s.pedal;
        Steps(25);
        EXPECT_EQ(v->Inputs().throttle, 0.0f);
        s.press(true);
        Steps(50);
        EXPECT_FLOAT_EQ(v->Inputs().throttle, 1.0f);
        EXPECT_GT(v->ForwardSpeed(), 1.0f);
        if (std::string(s.name) == "gamepad") {
            EXPECT_FLOAT_EQ(v->Inputs().steer, -1.0f);
        }
        s.press(false);
        GameObject::Destroy(&v->gameObject());
        Steps(1);
    }
    // Something that is no Button, with no reader, is named in a warning and reads as released.
    VehicleController* v = Vehicle("Tractor", {0, 1, 0});
    v->acceleratorPedal = fake;
    fake->held = true;
    Steps(5);
    EXPECT_EQ(v->Inputs().throttle, 0.0f);
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "FakeAccelerator"));
}

// A disabled controller stops driving and parks on its wheels; enabled again it drives.
TEST_F(VehicleTest, DisabledVehicleParks) {
    VehicleController* v = Vehicle("Tractor", {0, 1, 0});
    Steps(25);
    Hold(SDLK_w);
    Steps(100);
    v->SetEnabled(false);
    Steps(200);
    EXPECT_LT(v->CurrentSpeed(), 0.1f);
    EXPECT_EQ(v->WheelsOnGround(), 4);
    EXPECT_GT(v->transform().Position().y, 0.4f);  // still on its wheels, not on its floor
    v->SetEnabled(true);
    Steps(50);
    EXPECT_GT(v->ForwardSpeed(), 1.0f);
}

// The camera follows the stored selection from behind, re-reads it when a vehicle is entered,
// shows the driving controls, and never loses the vehicle.
TEST_F(VehicleTest, CameraFollowsTheSelectedVehicle) {
    VehicleController* first = Vehicle("First", {0, 1, 0});
    VehicleController* second = Vehicle("Second", {20, 1, 0});
    second->cameraDistance = 6;
    second->cameraHeight = 2;
    GameObject* controls = Make("DrivingControls");
    controls->SetActive(false);
    Prefs::SetInt("SelectedVehicle", 1);
    GameObject* cam = Make("Camera");
    cam->SetActive(false);
    auto* follow = cam->AddComponent<VehicleCamera>();
    follow->vehicles = {&first->gameObject(), &second->gameObject()};
    follow->drivingControls = controls;
    cam->SetActive(true);
    EXPECT_EQ(follow->Target(), &second->gameObject());
    Steps(25);
    const glm::vec3 behind = second->transform().Position() + glm::vec3(0, 2, -6);
    EXPECT_LT(glm::length(cam->transform().Position() - behind), 0.1f);
    EXPECT_GT(glm::dot(cam->transform().Forward(), glm::vec3(0, 0, 1)), 0.9f);

    Prefs::SetInt("SelectedVehicle", 0);
    follow->OnVehicleEntered();
    EXPECT_EQ(follow->Target(), &first->gameObject());
    EXPECT_TRUE(controls->activeSelf());
    follow->OnVehicleExited();
    EXPECT_FALSE(controls->activeSelf());

    // Lagging behind while driving, yet never further than maxLag.
    follow->OnVehicleEntered();
    Hold(SDLK_w);
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        EXPECT_LT(glm::length(cam->transform().Position() - first->transform().Position()), follow->maxLag + 10);
    }
    Physics::Teleport(first->gameObject(), {0, 1, 500});
    Steps(1);
    EXPECT_LT(glm::length(cam->transform().Position() - first->transform().Position()), follow->maxLag + 10);

    // A stored number out of range is named in an error and the first vehicle is followed.
    Prefs::SetInt("SelectedVehicle", 7);
    follow->OnVehicleEntered();
    EXPECT_EQ(follow->Target(), &first->gameObject());
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "SelectedVehicle is 7"));
    GameObject::Destroy(&first->gameObject());
    Steps(1);
    follow->OnVehicleEntered();
    EXPECT_EQ(follow->Target(), &second->gameObject());
}

// The right stick, or a drag, swings the view round the vehicle; let go, it springs back behind.
TEST_F(VehicleTest, TheLookSwingsTheCameraRoundTheVehicleAndSpringsBack) {
    Actions::Define("look", {ActionBinding::Axis(PadAxis::RightX)});
    VehicleController* vehicle = Vehicle("Rig", {0, 1, 0});
    GameObject* cam = Make("Camera");
    auto* follow = cam->AddComponent<VehicleCamera>();
    follow->vehicles = {&vehicle->gameObject()};
    follow->followSharpness = 50;  // at its place every step, so the place is what is measured
    follow->OnVehicleEntered();
    Steps(10);
    auto side = [&] { return cam->transform().Position().x - vehicle->transform().Position().x; };
    EXPECT_NEAR(side(), 0, 0.05f) << "behind to begin with";

    Input::SimulatePadConnected(true);
    Input::SimulatePadAxis(PadAxis::RightX, 1);
    for (int i = 0; i < 25; ++i) Steps(1);  // half a second at full stick
    EXPECT_NEAR(follow->LookYaw(), 0.5f * follow->lookSpeed, 6);
    EXPECT_GT(side(), 3) << "swung round to the vehicle's right";
    Input::SimulatePadAxis(PadAxis::RightX, 0);
    Steps(100);
    EXPECT_LT(std::fabs(follow->LookYaw()), 1) << "let go, it springs back";
    EXPECT_NEAR(side(), 0, 0.3f);

    // A drag holds the view where it swings it until it lets go; the swing never passes maxLook.
    follow->HoldLook(true);
    follow->Look(-400);
    EXPECT_EQ(follow->LookYaw(), -follow->maxLook);
    follow->Look(100);
    Steps(50);
    EXPECT_EQ(follow->LookYaw(), 100 - follow->maxLook) << "held";
    EXPECT_LT(side(), -3) << "to the left";
    follow->HoldLook(false);
    Steps(100);
    EXPECT_LT(std::fabs(follow->LookYaw()), 1);
}
