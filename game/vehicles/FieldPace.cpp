/*
 * Rewrites the vehicle's speed limit every frame from its ground position.
 */
#include "game/vehicles/FieldPace.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"

// Edges count as inside: centre 10 with size 4 covers 8 to 12.
bool FieldPace::InField(glm::vec2 ground) const {
    for (const Field& f : fields)
        if (std::fabs(ground.x - f.centre.x) <= f.size.x * 0.5f && std::fabs(ground.y - f.centre.y) <= f.size.y * 0.5f)
            return true;
    return false;
}

void FieldPace::Update() {
    auto* drive = gameObject().GetComponent<engine::VehicleController>();
    if (!drive) return;
    const glm::vec3 at = transform().Position();
    drive->speedLimit = InField({at.x, at.z}) ? pace : 0.0f;
}

// Without this the last field limit would outlive the component.
void FieldPace::OnDisable() {
    if (auto* drive = gameObject().GetComponent<engine::VehicleController>()) drive->speedLimit = 0;
}
