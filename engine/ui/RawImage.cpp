/*
 * Draws one quad over the element, turning uvRect's origin and size into the two corners the quad
 * takes.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Draw(const DrawContext& context) {
    OverlayQuad q;
    q.min = context.placement.screen.min;
    q.max = context.placement.screen.max;
    q.colour = DrawColour();
    q.texture = texture;
    q.uvMin = {uvRect.x, uvRect.y};
    q.uvMax = {uvRect.x + uvRect.z, uvRect.y + uvRect.w};
    Emit(context, std::move(q));
}

}  // namespace engine
