#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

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

    // The screen without its safe-area margins (Screen::SafeInsets), in pixels.
    static Rect SafeArea();
    // Pixel rectangles that something drawn over the game covers (a banner ad), under an
    // owner's name; an empty list clears that owner's. Each one takes the whole strip of
    // its edge (top or bottom half) out of the usable area.
    static void SetReserved(const std::string& owner, std::vector<Rect> rects);
    static std::vector<Rect> Reserved();
    static void ClearReserved();
    // The safe area less every reserved strip: where controls and texts may go.
    static Rect UsableArea();
    // Whether the screen is taller than it is wide (a phone held upright).
    static bool Portrait();
};

}  // namespace engine
