#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Overlay.h"

namespace engine {

// One corner of an overlay triangle, in pixels from the top left.
struct OverlayVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
};

// A run of overlay triangles drawn with one texture (null: plain colour).
struct OverlayDraw {
    Texture* texture;
    uint32_t first;  // vertex
    uint32_t count;
};

// One layer's quads from the registered overlay sources, cut to their clip rectangles and
// grouped into runs that share a texture, in draw order. No GL here.
class OverlayBatch {
public:
    // Asks every registered source for the layer's quads.
    void Build(OverlayLayer layer, glm::vec2 screenSize);
    // Appends one quad; false when its clip rectangle (or the quad itself) leaves nothing.
    bool Add(const OverlayQuad& quad);
    void Clear();

    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    const std::vector<OverlayDraw>& draws() const { return draws_; }
    size_t QuadCount() const { return vertices_.size() / 6; }

private:
    std::vector<OverlayQuad> collected_;
    std::vector<OverlayQuad> quads_;  // keeps this frame's textures alive until drawn
    std::vector<OverlayVertex> vertices_;
    std::vector<OverlayDraw> draws_;
};

}  // namespace engine
