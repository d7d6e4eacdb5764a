#include "engine/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/input/Actions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/Pedals.h"
#include "engine/vehicle/WheelRay.h"

namespace engine {

namespace {
constexpr float kKmhPerMs = 3.6f;
constexpr float kGravity = 9.81f;
constexpr float kCreep = 0.5f;              // m/s: slower than this counts as standing
constexpr float kTopSpeedMargin = 0.995f;   // drive stops just short of the top speed
constexpr float kRollingResistance = 0.4f;  // m/s² slowing a coasting vehicle
constexpr float kGovernorDeceleration = 4;  // m/s² holding a vehicle back to its speed limit
constexpr float kReversePull = 0.6f;        // backwards pull as a share of first gear's
// Share of a wheel's sideways slip its tyre takes out per step: all of it would overshoot
// through the yaw it also causes.
constexpr float kSideGrip = 0.6f;
constexpr int kWheels = 4;

btVector3 ToBtVec(const glm::vec3& v) { return {v.x, v.y, v.z}; }
}  // namespace

struct VehicleController::Runtime : PhysicsWorld::StepListener {
    VehicleController* owner = nullptr;
    DriveInput input;
    float steerAngle = 0;
    bool contact[kWheels] = {};
    PhysicsWorld* world = nullptr;  // the world listened to, valid while its serial matches
    uint64_t worldSerial = 0;
    void BeforeStep(float seconds) override { owner->PushWheels(seconds); }
};

VehicleController::RuntimeSlot::RuntimeSlot() : p(std::make_unique<Runtime>()) {}
VehicleController::RuntimeSlot::RuntimeSlot(const RuntimeSlot&) : RuntimeSlot() {}
VehicleController::RuntimeSlot::~RuntimeSlot() = default;

VehicleController::~VehicleController() { StopListening(); }

const DriveInput& VehicleController::Inputs() const { return rt_.p->input; }
float VehicleController::SteerAngle() const { return rt_.p->steerAngle; }

float VehicleController::CurrentSpeed() const {
    const Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    return rb ? glm::length(rb->velocity()) * kKmhPerMs : 0.0f;
}

float VehicleController::ForwardSpeed() const {
    const Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    return rb ? glm::dot(rb->velocity(), transform().Forward()) : 0.0f;
}

int VehicleController::CurrentGear() const {
    if (ForwardSpeed() < -kCreep) return 0;
    const int n = std::max(gears, 1);
    const float fraction = maxSpeed > 0 ? CurrentSpeed() / maxSpeed : 0.0f;
    return std::clamp(static_cast<int>(fraction * static_cast<float>(n)), 0, n - 1) + 1;
}

int VehicleController::WheelsOnGround() const {
    return static_cast<int>(std::count(std::begin(rt_.p->contact), std::end(rt_.p->contact), true));
}

// The wheels push the body from the first step on, enabled or not: a parked vehicle stands on them.
void VehicleController::Awake() { Listen(); }
void VehicleController::OnEnable() { Listen(); }
void VehicleController::OnDisable() { rt_.p->input = {}; }
void VehicleController::OnDestroy() { StopListening(); }

void VehicleController::FixedUpdate() {
    Listen();
    rt_.p->input = ReadInput();
}

void VehicleController::Listen() {
    PhysicsWorld* w = PhysicsWorld::Current();
    Runtime& rt = *rt_.p;
    if (!w || (rt.world == w && rt.worldSerial == w->Serial())) return;
    rt.owner = this;
    rt.world = w;
    rt.worldSerial = w->Serial();
    w->AddStepListener(rt);
}

void VehicleController::StopListening() {
    Runtime& rt = *rt_.p;
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && w == rt.world && w->Serial() == rt.worldSerial)
        w->RemoveStepListener(rt);
    rt.world = nullptr;
}

DriveInput VehicleController::ReadInput() const {
    if (inputHeld) {
        DriveInput still;
        still.brake = 1;
        still.handbrake = true;
        return still;
    }
    float forward = std::clamp(Actions::Value(driveAction), 0.0f, 1.0f);
    float back = std::clamp(Actions::Value(brakeAction), 0.0f, 1.0f);
    const float steer = Actions::Value(steerAction);
    if (Pedals::IsHeld(acceleratorPedal)) forward = 1;
    if (Pedals::IsHeld(brakePedal)) back = 1;

    DriveInput in;
    in.steer = steer;
    in.handbrake = Actions::Held(handbrakeAction);
    const float v = ForwardSpeed();
    // Pressing against the direction of travel brakes first; from a standstill it drives that way.
    if (forward > 0 && v < -kCreep)
        in.brake = std::max(in.brake, forward);
    else
        in.throttle = forward;
    if (back > 0 && v > kCreep)
        in.brake = std::max(in.brake, back);
    else if (back > 0 && in.throttle == 0)
        in.reverse = back;
    return in;
}

float VehicleController::GearPull(float speedFraction) const {
    // Low gears pull hardest; each higher gear trades pull for speed.
    const int n = std::max(gears, 1);
    if (n == 1) return 1.0f;
    const int gear = std::clamp(static_cast<int>(speedFraction * static_cast<float>(n)), 0, n - 1);
    return 1.0f - 0.6f * static_cast<float>(gear) / static_cast<float>(n - 1);
}

float VehicleController::DriveForce(const DriveInput& in, float mass, float speed, float dt) const {
    // The pull never takes the body past the top speed within one step.
    const float top = std::max(maxSpeed, 0.0f) / kKmhPerMs;
    const float cap = speedLimit > 0 ? std::min(top, speedLimit / kKmhPerMs) : top;
    if (in.throttle > 0) {
        const float fraction = top > 0 ? std::min(speed / top, 1.0f) : 1.0f;
        const float room = std::max(cap * kTopSpeedMargin - speed, 0.0f) * mass / dt;
        return std::min(mass * acceleration * GearPull(fraction) * in.throttle, room);
    }
    if (in.reverse > 0) {
        const float room = std::max(reverseSpeed / kKmhPerMs * kTopSpeedMargin - speed, 0.0f) * mass / dt;
        return -std::min(mass * acceleration * kReversePull * in.reverse, room);
    }
    return 0;
}

void VehicleController::PushWheels(float dt) {
    Runtime& rt = *rt_.p;
    std::fill(std::begin(rt.contact), std::end(rt.contact), false);
    Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    if (!rb || !rb->InWorld() || rb->isKinematic() || !gameObject().activeInHierarchy()) return;
    rb->canSleep = false;  // the wheels hold it up every step
    btRigidBody* body = rb->Body();
    const float mass = 1.0f / std::max(body->getInvMass(), 1e-6f);
    const btTransform& pose = body->getWorldTransform();
    const btVector3 up = pose.getBasis().getColumn(1), forward = pose.getBasis().getColumn(2);
    const btVector3 com = body->getCenterOfMassPosition();
    const btVector3 v = body->getLinearVelocity(), w = body->getAngularVelocity();
    const float speed = v.length();

    DriveInput parked;
    parked.handbrake = true;
    const DriveInput in = isActiveAndEnabled() ? rt.input : parked;
    float force = DriveForce(in, mass, speed, dt);
    float decel = 0;
    if (in.handbrake || in.brake > 0)
        decel = brakeDeceleration * std::max(in.brake, in.handbrake ? 1.0f : 0.0f);
    else if (force == 0)
        decel = speed < kCreep ? brakeDeceleration : kRollingResistance;  // hold still, or coast down
    if (speedLimit > 0 && speed > speedLimit / kKmhPerMs) decel = std::max(decel, kGovernorDeceleration);
    if (decel > 0) force = 0;

    const float top = std::max(maxSpeed, 1e-3f) / kKmhPerMs;
    const float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * std::min(speed / top, 1.0f);
    const float turn = steerSpeed * dt;
    rt.steerAngle += std::clamp(std::clamp(in.steer, -1.0f, 1.0f) * lock - rt.steerAngle, -turn, turn);

    // Wheels at the corners of the chassis box, hanging from its floor.
    glm::vec3 half(0.9f, 0.5f, 2.0f), centre(0);
    for (const BoxCollider* box : gameObject().GetComponents<BoxCollider>())
        if (!box->isTrigger) {
            const glm::vec3 scale = transform().LossyScale();
            half = glm::abs(box->size * scale) * 0.5f;
            centre = box->center * scale;
            break;
        }
    const float x = half.x * 0.85f, y = centre.y - half.y;
    const float front = centre.z + half.z * 0.7f, rear = centre.z - half.z * 0.7f;
    const glm::vec3 corners[kWheels] = {{-x, y, front}, {x, y, front}, {-x, y, rear}, {x, y, rear}};

    const float reach = suspensionRestLength + wheelRadius;
    const float damping = std::sqrt(std::max(suspensionStiffness, 0.0f));  // about critical
    const float share = mass / kWheels;
    for (int i = 0; i < kWheels; ++i) {
        const btVector3 mount = pose * ToBtVec(corners[i]);
        WheelHit hit;
        if (!CastWheelRay(rt.world->Dynamics(), mount, mount - up * reach, *body, hit)) continue;
        rt.contact[i] = true;
        const float compression = std::clamp(reach * (1.0f - hit.fraction), 0.0f, suspensionRestLength);

        // The spring and its damper push the chassis up at the mount.
        const btVector3 arm = mount - com;
        const float extending = (v + w.cross(arm)).dot(up);
        const float load = std::clamp(mass * (suspensionStiffness * compression - damping * extending), 0.0f,
                                      mass * kGravity * kWheels);
        body->applyForce(up * load, arm);

        // The tyre drives or brakes along its heading and grips sideways, within its friction.
        btVector3 heading = i < 2 ? forward.rotate(up, glm::radians(rt.steerAngle)) : forward;
        heading -= hit.normal * heading.dot(hit.normal);
        if (heading.length2() < 1e-6f) continue;
        heading.normalize();
        const btVector3 side = hit.normal.cross(heading);
        // Applied nearer the centre of mass's height, so the tyres roll and pitch the chassis
        // less; the slip is measured where the force acts, so grip only ever takes energy out.
        const btVector3 contactArm = hit.point - com;
        const btVector3 at = contactArm - up * (contactArm.dot(up) * (1.0f - rollInfluence));
        const btVector3 slip = v + w.cross(at);
        const float alongSpeed = slip.dot(heading), sideSpeed = slip.dot(side);
        float along = force / kWheels;
        if (decel > 0) along = -std::copysign(std::min(share * decel, share * std::abs(alongSpeed) / dt), alongSpeed);
        float across = -share * sideSpeed / dt * kSideGrip;
        const float limit = wheelGrip * load, total = std::sqrt(along * along + across * across);
        if (total > limit && total > 0) {
            along *= limit / total;
            across *= limit / total;
        }
        body->applyForce(heading * along + side * across, at);
    }
}

}  // namespace engine
