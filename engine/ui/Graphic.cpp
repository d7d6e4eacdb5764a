/*
 * Drops quads that are transparent, empty or wholly outside the clip, and stamps the clip on the
 * rest.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::Emit(const DrawContext& context, OverlayQuad quad) {
    if (quad.colour.a <= 0) return;
    const Rect r{quad.min, quad.max};
    if (r.Empty() || r.Intersect(context.clip).Empty()) return;
    quad.clip = {context.clip.min, context.clip.max};
    context.out.push_back(std::move(quad));
}

}  // namespace engine
