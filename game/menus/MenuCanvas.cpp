/*
 * Looks the canvas up by name on every call, so no reference has to be kept across scene loads.
 */
#include "game/menus/MenuCanvas.h"

#include "engine/core/Configured.h"

void MenuCanvas::SetMode(const engine::Component& asking, const engine::Canvas::RenderMode mode) {
    engine::Configured::Need<engine::Canvas>(asking, engine::Configured::Named(asking, "Canvas"), "Canvas").renderMode =
        mode;
}
