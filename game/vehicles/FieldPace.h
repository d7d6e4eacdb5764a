#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"

// Holds the vehicle on its object to a working pace inside the fenced fields. At a tractor's
// road speed a rig crosses a field in a few seconds, faster than a driver reacting in a second or
// two can line it up on the crop, and runs out through a gate before the turn is made; on the
// roads it keeps its own top speed. Works through the vehicle controller's speed limit, so the
// steering keeps the lock of the slower speed and the rig turns tighter in the field.
class FieldPace : public engine::Behaviour {
    TW_COMPONENT(FieldPace)
public:
    struct Field {
        glm::vec2 centre;  // on the ground (x, z)
        glm::vec2 size;    // the fenced area's extent along x and z
    };
    std::vector<Field> fields;
    float pace = 15;  // km/h inside a field

    void Update() override;
    void OnDisable() override;

    // Whether the ground point lies in one of the fields.
    bool InField(glm::vec2 ground) const;
};
