#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// What the driver asks for in one fixed step, after keyboard, gamepad and pedals are combined.
struct DriveInput {
    float throttle = 0;  // 0..1 forward drive
    float reverse = 0;   // 0..1 backward drive (asked for with the brake at a standstill)
    float brake = 0;     // 0..1 service brake
    float steer = 0;     // -1 full left .. 1 full right
    bool handbrake = false;
};

// A four-wheeled vehicle on the Rigidbody of its object: each wheel is a ray with a spring under
// a corner of the chassis box, pushing the body with suspension and tyre forces before every
// physics step. Driven by the actions named below (whatever keys, pad and on-screen controls the
// action table binds to them) and by its on-screen pedals. The brake action brakes, then
// reverses from a standstill. While disabled it stands parked on its brakes, still on its wheels.
class VehicleController : public Behaviour {
    TW_COMPONENT(VehicleController)
public:
    float maxSpeed = 30;                // km/h: no drive at or above it
    int gears = 4;                      // each gear covers an equal band of speed with less pull
    float acceleration = 3.5f;          // m/s² of pull in first gear at full throttle
    float reverseSpeed = 10;            // km/h top speed backwards
    float brakeDeceleration = 8;        // m/s² with the brake fully held
    float maxSteerAngle = 35;           // degrees of front-wheel lock at a standstill
    float highSpeedSteerAngle = 12;     // degrees of lock at top speed
    float steerSpeed = 150;             // degrees per second the front wheels turn
    float wheelRadius = 0.4f;           // m
    float suspensionRestLength = 0.3f;  // m
    float suspensionStiffness = 20;     // spring force per metre of travel, per kilogram on each wheel
    float wheelGrip = 1.5f;             // friction coefficient of the tyres
    float rollInfluence = 0.1f;         // 0..1: how much tyre forces roll and pitch the chassis
    float cameraDistance = 8;           // m behind the vehicle for the vehicle camera
    float cameraHeight = 3.5f;          // m above it
    // km/h, 0 for none: a governor below the top speed. No drive above it, and a vehicle going
    // faster is held back to it; the steering lock still follows maxSpeed, so it turns tighter.
    float speedLimit = 0;
    std::string driveAction = "drive";  // 0..1 forwards
    std::string brakeAction = "brake";  // 0..1 brake, then reverse
    std::string steerAction = "steer";  // -1 left .. 1 right
    std::string handbrakeAction = "handbrake";
    bool inputHeld = false;           // reads no input and holds the handbrake: the game wants the rig still
    Ref<Component> acceleratorPedal;  // on-screen pedal buttons (held state), optional
    Ref<Component> brakePedal;

    VehicleController() = default;
    VehicleController(const VehicleController&) = default;  // copies the settings, never the wheels
    ~VehicleController() override;

    // Body speed in km/h, never negative.
    float CurrentSpeed() const;
    // Speed along the vehicle's forward axis in m/s, negative when rolling backwards.
    float ForwardSpeed() const;
    // 1..gears going forwards (0 when reversing).
    int CurrentGear() const;
    // What the driver asked for in the last fixed step.
    const DriveInput& Inputs() const;
    // The front wheels' steering angle in degrees (positive to the right).
    float SteerAngle() const;
    int WheelsOnGround() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    // The wheels and what was last asked of them; a copy starts without them.
    struct Runtime;
    struct RuntimeSlot {
        std::unique_ptr<Runtime> p;
        RuntimeSlot();
        RuntimeSlot(const RuntimeSlot&);
        RuntimeSlot& operator=(const RuntimeSlot&) = delete;
        ~RuntimeSlot();
    };

    void Listen();
    void StopListening();
    DriveInput ReadInput() const;
    // Suspension, drive, brakes and tyre grip for one step (the physics world calls it).
    void PushWheels(float dt);
    float DriveForce(const DriveInput& in, float mass, float speed, float dt) const;
    float GearPull(float speedFraction) const;

    RuntimeSlot rt_;
};

}  // namespace engine
