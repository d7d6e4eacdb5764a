#pragma once
#include "engine/ui/Canvas.h"

namespace engine {
class Component;
}

// The menu scene's "Canvas" object: drawn over everything for the menus, through the camera
// while the garage shows its vehicles. A missing one is a configuration fault of the asking
// behaviour.
class MenuCanvas {
public:
    static void SetMode(const engine::Component& asking, engine::Canvas::RenderMode mode);
};
