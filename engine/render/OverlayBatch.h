#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Overlay.h"
#include "engine/render/OverlayAtlas.h"

namespace engine {

// One corner of an overlay triangle, in pixels from the top left.
struct OverlayVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
};

// A run of overlay triangles drawn in one call: from the atlas, with one texture of its own, or
// plain colour (neither).
struct OverlayDraw {
    Texture* texture;  // its own texture, sampled as that texture says
    uint32_t first;    // vertex
    uint32_t count;
    bool atlas = false;    // sampled from the atlas (texture is null)
    bool nearest = false;  // atlas runs: nearest texel, for pictures shown one texel to a pixel
};

// One layer's quads from the registered overlay sources, cut to their clip rectangles and
// grouped into runs, in draw order. No GL here. With an atlas, pictures that fit go into it and
// plain quads read its white texel, so a layer is mostly one run; pictures drawn a texel to a
// pixel are sampled nearest (the same pixels, and cheaper than filtering). A picture that does
// not fit, repeats across the quad or is shrunk far enough to need its smaller mip levels is
// drawn from its own texture. Where plain quads are kept apart, they form runs of their own
// (drawn without a texture) instead of joining the atlas's.
class OverlayBatch {
public:
    // Asks every registered source for the layer's quads.
    void Build(OverlayLayer layer, glm::vec2 screenSize, OverlayAtlas* atlas = nullptr, bool plainApart = false);
    // Appends one quad; false when its clip rectangle (or the quad itself) leaves nothing.
    bool Add(const OverlayQuad& quad);
    void Clear();
    // Where Add puts pictures from now on (null: each picture in its own runs).
    void SetAtlas(OverlayAtlas* atlas) { atlas_ = atlas; }
    // Whether plain quads form runs of their own from now on (off: they join the atlas's runs).
    void SetPlainApart(bool apart) { plainApart_ = apart; }

    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    const std::vector<OverlayDraw>& draws() const { return draws_; }
    size_t QuadCount() const { return vertices_.size() / 6; }

private:
    OverlayAtlas* atlas_ = nullptr;
    bool plainApart_ = false;
    std::vector<OverlayQuad> collected_;
    std::vector<OverlayQuad> quads_;  // keeps this frame's textures alive until drawn
    std::vector<OverlayVertex> vertices_;
    std::vector<OverlayDraw> draws_;
};

}  // namespace engine
