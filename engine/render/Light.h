#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The scene's sun: a directional light shining along its object's +Z. Only the earliest
// enabled light is used.
class Light final : public Component {
    TW_COMPONENT(Light)
public:
    Light() = default;
    Light(const Light& other) = default;
    ~Light() override;

    glm::vec3 color{1, 0.96f, 0.88f};
    float intensity = 1;
    bool shadows = true;  // casts the shadow map when render settings allow shadows

    // The unit direction the light travels in, world space.
    glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
    // The light that lights the scene, or null (ambient light only).
    static Light* Main();
};

}  // namespace engine
