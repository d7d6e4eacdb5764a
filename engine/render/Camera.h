#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A line in world space (for picking what is under the pointer).
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
};

// A perspective view from its object along the object's +Z, +X to the right of the picture.
// The enabled camera of highest depth renders; its aspect comes from the screen.
class Camera final : public Component {
    TW_COMPONENT(Camera)
public:
    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    glm::vec4 backgroundColor{0.49f, 0.68f, 0.86f, 1};  // what the frame is cleared to
    float depth = 0;                                    // the highest enabled one renders

    float aspect() const;
    // World to view space: +X right, +Y up, +Z forward (the scene's left-handed convention).
    glm::mat4 ViewMatrix() const;
    // View space to clip space, for the given aspect (width / height).
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ProjectionMatrix() const { return ProjectionMatrix(this->aspect()); }
    // Pixels from the top left, and z as the distance along the view; z < 0 is behind the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray from the camera through a pixel (from the top left).
    Ray ScreenPointToRay(glm::vec2 pixel) const;

    void OnEnable() override;
    void OnDisable() override;

    // The camera that renders: the enabled one of highest depth (the earliest enabled on a tie), or null.
    static Camera* main();
    static const std::vector<Camera*>& Enabled();
};

}  // namespace engine
