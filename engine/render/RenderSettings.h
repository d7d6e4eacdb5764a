#pragma once
#include <glm/glm.hpp>

namespace engine {

// Scene-wide look: ambient light, linear distance fog and the sun's shadow map.
struct RenderSettings {
    glm::vec3 ambientLight{0.42f, 0.45f, 0.5f};
    bool fog = false;
    glm::vec3 fogColor{0.7f, 0.78f, 0.85f};
    float fogStartDistance = 40;
    float fogEndDistance = 150;
    // One shadow map from the main light, covering this far from the camera.
    bool shadows = true;
    float shadowDistance = 60;
    int shadowResolution = 2048;
    float shadowStrength = 0.6f;  // 1: fully dark in shadow; 0: no shadow

    // The settings in use; scenes set them when they are built.
    static RenderSettings& Current();
    static void Reset() { Current() = RenderSettings{}; }
};

}  // namespace engine
