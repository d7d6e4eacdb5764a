#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// One screen-space quad of the user interface, in pixels with the origin at the top left.
struct OverlayQuad {
    glm::vec2 min;  // top-left corner
    glm::vec2 max;  // bottom-right corner
    glm::vec4 colour{1};
    std::shared_ptr<Texture> texture;  // null: plain colour
    glm::vec2 uvMin{0, 0};
    glm::vec2 uvMax{1, 1};
    // Clip rectangle in pixels (min, max); quads outside are cut (scroll views).
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
};

// Where a layer of quads is drawn relative to the 3D scene.
enum class OverlayLayer {
    BehindScene,  // camera-mode canvases: 3D objects appear in front of them
    OnTop,        // overlay canvases
};

// Something that draws user interface: the UI module registers one and the renderer asks
// it for each layer's quads, in draw order, every rendered frame.
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    virtual void CollectOverlay(OverlayLayer layer, glm::vec2 screenSize, std::vector<OverlayQuad>& out) = 0;
};

// The registered overlay sources, drawn in registration order.
class Overlays {
public:
    static void Add(OverlaySource* source);
    static void Remove(OverlaySource* source);
    static const std::vector<OverlaySource*>& All();
};

}  // namespace engine
