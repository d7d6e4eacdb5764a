/*
 * Builds one quad for a sprite, cutting a filled image short on the right before Emit culls and
 * queues it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::Draw(const DrawContext& context) {
    const Rect& r = context.placement.screen;
    const glm::vec4 uv = sprite.Uv();
    OverlayQuad q;
    q.min = r.min;
    q.max = r.max;
    q.colour = DrawColour();
    q.texture = sprite.texture;
    q.uvMin = {uv.x, uv.y};
    q.uvMax = {uv.z, uv.w};
    if (type == Type::Filled) {
        if (fillAmount_ <= 0) return;
        // Position and texture shrink together, so the picture is cut and not squeezed: at 0.25 a
        // 200 pixel bar draws 50 pixels with the left quarter of its texture range.
        q.max.x = r.min.x + r.Width() * fillAmount_;
        q.uvMax.x = uv.x + (uv.z - uv.x) * fillAmount_;
    }
    Emit(context, std::move(q));
}

}  // namespace engine
