#include "engine/render/OverlayBatch.h"

namespace engine {

void OverlayBatch::Clear() {
    quads_.clear();
    vertices_.clear();
    draws_.clear();
}

void OverlayBatch::Build(OverlayLayer layer, glm::vec2 screenSize) {
    Clear();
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
    if (texture) quads_.push_back(q);  // keeps the texture alive until drawn
    if (draws_.empty() || draws_.back().texture != texture)
        draws_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
    const OverlayVertex a{lo, uvAt(lo), q.colour}, b{{hi.x, lo.y}, uvAt({hi.x, lo.y}), q.colour},
        c{hi, uvAt(hi), q.colour}, d{{lo.x, hi.y}, uvAt({lo.x, hi.y}), q.colour};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    draws_.back().count += 6;
    return true;
}

}  // namespace engine
