#pragma once
#include <glm/glm.hpp>

namespace engine {

// The drawable size in pixels that cameras take their aspect from; the platform layer sets it
// when the window opens or changes (headless runs keep 1280x720).
class Screen {
public:
    static constexpr glm::ivec2 kDefaultSize{1280, 720};
    static glm::ivec2 Size();
    // Sizes below 1x1 are raised to 1x1 (a minimised window).
    static void SetSize(glm::ivec2 pixels);
    static float Aspect();
    // The margins (left, top, right, bottom, pixels) that a notch or rounded corners keep
    // from use; the platform or the command line sets them. Negative margins count as 0.
    static glm::ivec4 SafeInsets();
    static void SetSafeInsets(glm::ivec4 leftTopRightBottom);
};

}  // namespace engine
