#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Follows the chosen vehicle from behind and above: the vehicle at the index stored under
// `selectionKey` in its own list, read when the camera is created, when it is enabled and when
// a vehicle is entered. The look action (a stick) or Look (a drag) swings it round the vehicle
// to look about; let go, it springs back behind. It only moves its own object (which carries
// the Camera).
class VehicleCamera : public Behaviour {
    TW_COMPONENT(VehicleCamera)
    TW_METHODS
public:
    std::vector<Ref<GameObject>> vehicles;  // the choosable vehicles, by their numbers
    Ref<GameObject> drivingControls;        // the on-screen driving controls, shown while driving
    std::string selectionKey = "SelectedVehicle";
    float followSharpness = 4;  // 1/s: how fast the camera closes in on its place
    float lookHeight = 1.0f;    // m above the vehicle's origin to look at
    float maxLag = 20;          // m: further behind than this the camera jumps to its place
    float defaultDistance = 8;  // used when the vehicle has no VehicleController
    float defaultHeight = 3.5f;
    float pullBack = 1;               // scales distance and height; raised, the camera eases back
    float lookAhead = 0;              // m ahead of the vehicle, along its heading, that the camera aims at
    std::string lookAction = "look";  // -1 left .. 1 right: swings the view round the vehicle
    float lookSpeed = 120;            // degrees per second at full stick
    float lookReturn = 3;             // 1/s: how fast the view springs back once let go
    float maxLook = 180;              // degrees either way it swings at most

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Re-reads the selection, shows the driving controls and jumps behind the vehicle.
    void OnVehicleEntered();
    // Hides the driving controls.
    void OnVehicleExited();
    // The vehicle followed now, or null.
    GameObject* Target() const { return target_.Get(); }
    // Its index in `vehicles`, or -1.
    int TargetIndex() const { return targetIndex_; }
    // Puts the camera at its place behind the vehicle at once.
    void SnapToTarget();
    // A drag swings the view by that many degrees (positive: the camera moves round to the
    // vehicle's right); while a drag holds it, the view stays where it was swung to.
    void Look(float degrees);
    void HoldLook(bool held) { lookHeld_ = held; }
    // How far the view is swung round from behind the vehicle, in degrees.
    float LookYaw() const { return lookYaw_; }

private:
    void Select();
    void ShowControls(bool shown);
    glm::vec3 PlaceBehind(const GameObject& vehicle) const;

    glm::vec3 AimPoint(const GameObject& vehicle) const;

    Ref<GameObject> target_;
    int targetIndex_ = -1;
    float lookYaw_ = 0;
    bool lookHeld_ = false;
    std::string reported_;  // the last selection fault logged, so it is not repeated each enable
};

}  // namespace engine
