/*
 * Keeps its object behind and above one vehicle from a list, chosen by a stored index. Select
 * turns that index into target_, and LateUpdate then eases the position towards PlaceBehind and
 * turns the view to AimPoint. Both of those read lookYaw_, which the stick, a drag and the spring
 * back all change. Select has to run before SnapToTarget, which does nothing without a target.
 */
#include "engine/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Actions.h"
#include "engine/store/Prefs.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

const MethodTable VehicleCamera::methods{TW_METHOD(VehicleCamera, OnVehicleEntered),
                                         TW_METHOD(VehicleCamera, OnVehicleExited)};

void VehicleCamera::Awake() { Select(); }

void VehicleCamera::OnEnable() {
    Select();
    SnapToTarget();
}

void VehicleCamera::OnDisable() { ShowControls(false); }

void VehicleCamera::OnVehicleEntered() {
    Select();
    // Cleared before the snap below, which places the camera by this angle.
    lookYaw_ = 0;
    lookHeld_ = false;
    ShowControls(true);
    SnapToTarget();
}

void VehicleCamera::OnVehicleExited() { ShowControls(false); }

void VehicleCamera::Select() {
    const int count = static_cast<int>(vehicles.size());
    const int stored = Prefs::GetInt(selectionKey, 0);
    std::string fault;
    int index = stored;
    // An empty list also lands here, since no index is below a count of 0; the loop is then
    // skipped and the count test further down keeps vehicles[0] from being read.
    if (index < 0 || index >= count) {
        fault = selectionKey + " is " + std::to_string(stored) + " but " + std::to_string(count) +
                " vehicles are listed; following the first";
        index = 0;
    }
    // Never lose the vehicle: a missing entry falls back to the next one that is there.
    for (int tries = 0; tries < count && !vehicles[static_cast<size_t>(index)]; ++tries) {
        if (fault.empty()) fault = "vehicle " + std::to_string(index) + " is not set or was destroyed";
        // Wraps round the list: with three vehicles and entry 2 missing, 0 is tried next, then 1.
        // The count of tries ends the search when every entry is missing.
        index = (index + 1) % count;
    }
    if (!fault.empty() && fault != reported_) Log::Error("VehicleCamera on '" + gameObject().Path() + "': " + fault);
    // A clean selection stores an empty string, so the same fault is logged again if it returns
    // later.
    reported_ = fault;
    if (count == 0 || !vehicles[static_cast<size_t>(index)]) {
        target_.Reset();
        targetIndex_ = -1;
        return;
    }
    target_ = vehicles[static_cast<size_t>(index)];
    targetIndex_ = index;
}

void VehicleCamera::ShowControls(bool shown) {
    if (GameObject* controls = drivingControls.Get()) controls->SetActive(shown);
}

glm::vec3 VehicleCamera::PlaceBehind(const GameObject& vehicle) const {
    float distance = defaultDistance, height = defaultHeight;
    if (const auto* vc = vehicle.GetComponent<VehicleController>()) {
        distance = vc->cameraDistance;
        height = vc->cameraHeight;
    }
    distance *= pullBack;
    height *= pullBack;
    // Behind along the vehicle's heading on the ground, so pitching does not swing the camera,
    // and swung round it by the look.
    glm::vec3 back = -vehicle.transform().Forward();
    back.y = 0;
    // A vehicle pointing straight up or down has no heading on the ground, and normalising a
    // near-zero vector would give garbage, so a fixed direction stands in.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0, 0, -1);
    // Facing +z with a yaw of 90, back turns from (0, 0, -1) to (1, 0, 0), which puts the camera
    // on the +x side.
    back = glm::angleAxis(glm::radians(-lookYaw_), glm::vec3(0, 1, 0)) * back;
    return vehicle.transform().Position() + back * distance + glm::vec3(0, height, 0);
}

glm::vec3 VehicleCamera::AimPoint(const GameObject& vehicle) const {
    glm::vec3 ahead = vehicle.transform().Forward();
    ahead.y = 0;
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    // Looking about, the aim comes back over the vehicle, so the view turns round it.
    const float share = std::max(0.0f, std::cos(glm::radians(lookYaw_)));
    return vehicle.transform().Position() + glm::vec3(0, lookHeight, 0) + ahead * (lookAhead * share);
}

// Stops at the limits instead of wrapping: with maxLook 180, 170 plus 20 gives 180.
void VehicleCamera::Look(float degrees) { lookYaw_ = std::clamp(lookYaw_ + degrees, -maxLook, maxLook); }

void VehicleCamera::SnapToTarget() {
    const GameObject* vehicle = target_.Get();
    if (!vehicle) return;
    transform().SetPosition(PlaceBehind(*vehicle));
    transform().LookAt(AimPoint(*vehicle));
}

void VehicleCamera::LateUpdate() {
    const GameObject* vehicle = target_.Get();
    if (!vehicle) return;
    const float stick = Actions::Defined(lookAction) ? Actions::Value(lookAction) : 0.0f;
    if (std::fabs(stick) > 1e-3f)
        Look(stick * lookSpeed * Time::DeltaTime());
    else if (!lookHeld_)
        lookYaw_ *= std::exp(-lookReturn * Time::DeltaTime());
    const glm::vec3 place = PlaceBehind(*vehicle);
    const glm::vec3 at = transform().Position();
    if (glm::length(place - at) > maxLag) {
        SnapToTarget();
        return;
    }
    // The share of the gap closed this frame: at sharpness 4 and 1/60 s, about 6%. It stays below
    // 1 for a positive sharpness, so a long frame cannot overshoot.
    const float t = 1.0f - std::exp(-followSharpness * Time::DeltaTime());
    transform().SetPosition(at + (place - at) * t);
    transform().LookAt(AimPoint(*vehicle));
}

}  // namespace engine
