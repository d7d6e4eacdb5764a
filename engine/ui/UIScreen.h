#pragma once
#include <glm/glm.hpp>

namespace engine {

// The screen that canvases lay out on, and the player's UI scale setting.
class UIScreen {
public:
    // The drawable size in pixels (the renderer's screen size; headless runs keep 1280x720).
    static glm::vec2 Size();
    static void SetSize(glm::vec2 pixels);
    // Multiplies every canvas's reference size: 2 lays the UI out on twice as many units,
    // so each widget covers half as many pixels. Clamped to 0.25..4.
    static float Scale();
    static void SetScale(float scale);
};

}  // namespace engine
