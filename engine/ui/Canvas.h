#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Overlay.h"

namespace engine {

// The root of a user interface: everything below it is laid out on the screen and drawn
// in hierarchy order. A canvas inside another canvas is laid out as a plain element of it.
class Canvas : public Component {
    TW_COMPONENT(Canvas)
public:
    enum class RenderMode {
        Overlay,  // on top of the 3D scene
        Camera,   // behind it: 3D objects appear in front
    };

    RenderMode renderMode = RenderMode::Overlay;
    // Higher sort orders are drawn later, on top, and take pointer presses first.
    int sortOrder = 0;
    // Scale with the screen: the layout is designed for this size in canvas units.
    bool scaleWithScreenSize = true;
    glm::vec2 referenceSize{1280, 720};
    // How the reference size meets a screen of another shape.
    enum class ScreenMatch {
        Expand,              // the whole reference size always fits: the canvas grows along the longer side
        MatchWidthOrHeight,  // a blend of the width's and the height's scale, by matchWidthOrHeight
    };
    ScreenMatch screenMatch = ScreenMatch::Expand;
    // 0 follows the screen's width, 1 its height, in between a blend of both.
    float matchWidthOrHeight = 0.5f;
    // The room, in canvas units, the layout needs inside the usable area (UIScreen::UsableArea):
    // a UI scale above 1 is held back so that the usable area keeps that much, and never below
    // 1. Zero on an axis asks nothing of it.
    glm::vec2 neededRoom{0, 0};

    OverlayLayer Layer() const;
    // Pixels per canvas unit on a screen of that size, with the UI scale setting applied.
    float ScaleFactor(glm::vec2 screen) const;
    // The UI scale setting as this canvas applies it on a screen of that size (see neededRoom).
    float EffectiveUIScale(glm::vec2 screen) const;
    // Whether no canvas above this one in the hierarchy is enabled.
    bool IsRoot() const;

    // Enabled canvases (roots and nested), in the order they were enabled.
    static std::vector<Canvas*> Enabled();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Pixels per canvas unit at UI scale 1.
    float BaseFactor(glm::vec2 screen) const;
};

}  // namespace engine
