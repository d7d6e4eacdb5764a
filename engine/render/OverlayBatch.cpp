#include "engine/render/OverlayBatch.h"

#include <cmath>

namespace engine {
namespace {

bool Whole(float v) { return std::abs(v - std::round(v)) < 1e-3f; }

// Shrunk below this, trilinear-free mip selection would leave level 0: such pictures keep their
// own mipmapped texture.
constexpr float kSmallestAtlasScale = 0.75f;

}  // namespace

void OverlayBatch::Clear() {
    quads_.clear();
    vertices_.clear();
    draws_.clear();
}

void OverlayBatch::Build(OverlayLayer layer, glm::vec2 screenSize, OverlayAtlas* atlas, bool plainApart) {
    Clear();
    atlas_ = atlas;
    plainApart_ = plainApart;
    collected_.clear();
    for (OverlaySource* source : Overlays::All()) source->CollectOverlay(layer, screenSize, collected_);
    for (const OverlayQuad& q : collected_) Add(q);
}

bool OverlayBatch::Add(const OverlayQuad& q) {
    const glm::vec2 lo = glm::max(q.min, glm::vec2(q.clip.x, q.clip.y));
    const glm::vec2 hi = glm::min(q.max, glm::vec2(q.clip.z, q.clip.w));
    if (!(hi.x > lo.x && hi.y > lo.y) || q.colour.a <= 0) return false;
    // Cutting the quad cuts its texture coordinates in proportion.
    const glm::vec2 size = q.max - q.min;
    auto uvAt = [&](glm::vec2 p) { return q.uvMin + (p - q.min) / size * (q.uvMax - q.uvMin); };
    Texture* texture = q.texture && q.texture->width() > 0 && q.texture->height() > 0 ? q.texture.get() : nullptr;

    OverlayDraw run{texture, static_cast<uint32_t>(vertices_.size()), 0};
    glm::vec2 atlasScale(0), atlasOffset(0);  // texture coordinates to the atlas's
    bool white = false;
    if (atlas_ && !texture && plainApart_) {
        run = {nullptr, run.first, 0};  // drawn without a texture, as without an atlas
    } else if (atlas_ && !texture) {
        // Plain quads join whatever atlas run is open: no call of their own.
        run = {nullptr, run.first, 0, true, draws_.empty() || !draws_.back().atlas || draws_.back().nearest};
        white = true;
    } else if (atlas_ && texture) {
        const glm::vec2 texSize(texture->width(), texture->height());
        const glm::vec2 texels = glm::abs(q.uvMax - q.uvMin) * texSize;
        const glm::vec2 scale = size / glm::max(texels, glm::vec2(1e-6f));
        const bool inside = glm::all(glm::greaterThanEqual(glm::min(q.uvMin, q.uvMax), glm::vec2(-1e-4f))) &&
                            glm::all(glm::lessThanEqual(glm::max(q.uvMin, q.uvMax), glm::vec2(1 + 1e-4f)));
        const bool shrunk = texture->linearFilter && (scale.x < kSmallestAtlasScale || scale.y < kSmallestAtlasScale);
        const OverlayAtlas::Slot* slot = inside && !shrunk ? atlas_->Place(q.texture) : nullptr;
        if (slot) {
            // A texel to a pixel, on whole pixels and whole texels: every pixel centre falls on a
            // texel centre, where filtering gives that texel exactly.
            const bool oneToOne = std::abs(scale.x - 1) < 1e-3f && std::abs(scale.y - 1) < 1e-3f && Whole(q.min.x) &&
                                  Whole(q.min.y) && Whole(q.uvMin.x * texSize.x) && Whole(q.uvMin.y * texSize.y);
            run = {nullptr, run.first, 0, true, !texture->linearFilter || oneToOne};
            const float atlasSize = static_cast<float>(atlas_->size());
            atlasScale = glm::vec2(slot->size) / atlasSize;
            atlasOffset = glm::vec2(slot->at) / atlasSize;
        }
    }
    if (run.texture) quads_.push_back(q);  // keeps the texture alive until drawn
    if (draws_.empty() || draws_.back().texture != run.texture || draws_.back().atlas != run.atlas ||
        (run.atlas && draws_.back().nearest != run.nearest))
        draws_.push_back(run);

    auto corner = [&](glm::vec2 p) {
        glm::vec2 uv = uvAt(p);
        if (white)
            uv = atlas_->WhiteUv();
        else if (run.atlas)
            uv = atlasOffset + uv * atlasScale;
        return OverlayVertex{p, uv, q.colour};
    };
    const OverlayVertex a = corner(lo), b = corner({hi.x, lo.y}), c = corner(hi), d = corner({lo.x, hi.y});
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    draws_.back().count += 6;
    return true;
}

}  // namespace engine
