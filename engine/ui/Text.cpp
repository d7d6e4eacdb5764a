#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/TextRasterizer.h"

namespace engine {
namespace {

// 0, 0.5 or 1 across and down for each anchor.
glm::vec2 AnchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

glm::u8vec4 ToBytes(glm::vec4 c) {
    const glm::vec4 clamped = glm::clamp(c, glm::vec4(0), glm::vec4(1));
    return glm::u8vec4(glm::round(clamped * 255.0f));
}

}  // namespace

void Text::Draw(const DrawContext& context) {
    if (text.empty()) return;
    const Rect& r = context.placement.screen;
    const int pixelSize = static_cast<int>(std::lround(fontSize * std::fabs(context.placement.scale.y)));
    if (pixelSize < 1) return;
    const glm::vec2 anchor = AnchorFraction(alignment);
    const int wrapWidth = wordWrap ? std::max(1, static_cast<int>(std::floor(r.Width()))) : 0;
    const glm::u8vec4 colourBytes = ToBytes(colour);

    Cache& c = cache_;
    const bool stale = !c.valid || c.text != text || c.pixelSize != pixelSize || c.bold != bold || c.colour != colourBytes ||
                       c.wrapWidth != wrapWidth || c.align != anchor.x || c.lineSpacing != lineSpacing;
    if (stale) {
        TextStyle style;
        style.pixelSize = pixelSize;
        style.bold = bold;
        style.colour = colourBytes;
        style.align = anchor.x;
        style.wrapWidth = static_cast<float>(wrapWidth);
        style.lineSpacing = lineSpacing;
        RgbaImage image = TextRasterizer::Render(text, style);
        c.text = text;
        c.pixelSize = pixelSize;
        c.bold = bold;
        c.colour = colourBytes;
        c.wrapWidth = wrapWidth;
        c.align = anchor.x;
        c.lineSpacing = lineSpacing;
        c.empty = image.Empty();
        c.valid = true;
        if (!c.empty) {
            if (c.texture)
                c.texture->SetPixels(image.width, image.height, std::move(image.pixels));
            else
                c.texture = std::make_shared<Texture>(image.width, image.height, std::move(image.pixels), "text");
            c.texture->repeat = false;
        }
    }
    if (c.empty || !c.texture) return;

    const glm::vec2 size(c.texture->width(), c.texture->height());
    const glm::vec2 at = glm::round(r.min + (r.Size() - size) * anchor);
    OverlayQuad q;
    q.min = at;
    q.max = at + size;
    q.colour = Tint();  // the colour is in the pixels already
    q.texture = c.texture;
    Emit(context, std::move(q));
}

}  // namespace engine
