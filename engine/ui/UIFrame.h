#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/render/Overlay.h"
#include "engine/ui/UILayout.h"

namespace engine {

class Canvas;
class GameObject;

// One active object under a canvas, laid out for this frame.
struct UINode {
    GameObject* object;
    Placement placement;
    Rect clip;
    size_t canvas;  // index into UIFrame::canvases
};

// A root canvas and the range of its nodes.
struct UICanvasEntry {
    Canvas* canvas;
    size_t first;
    size_t end;
};

// A snapshot of the active canvases, laid out in draw order: canvases behind the scene
// first, then by sort order, then by hierarchy order; within a canvas parents come before
// their children and earlier siblings before later ones. Pointers in it live for one call.
class UIFrame {
public:
    // All active root canvases, or only those of one layer.
    static UIFrame Build(glm::vec2 screen, std::optional<OverlayLayer> layer = std::nullopt);

    std::vector<UICanvasEntry> canvases;
    std::vector<UINode> nodes;

    // The node of an object, or null when it is not laid out in this frame.
    const UINode* NodeOf(const GameObject* object) const;
};

}  // namespace engine
