/*
 * Draws a string as one textured quad, rasterising it again when the cached inputs differ from the
 * current ones. Draw works out the wanted pixel size and wrap width from the placement, has Fit
 * shrink the size to the box, renders the image into the cached texture and then places that
 * texture by the alignment.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameEvents.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {
namespace {

// 0, 0.5 or 1 across and down for each anchor.
glm::vec2 AnchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    // Relies on TextAnchor being listed row by row: MiddleRight is 5, so 5 % 3 = 2 gives 1 across
    // and 5 / 3 = 1 gives 0.5 down.
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

glm::u8vec4 ToBytes(glm::vec4 c) {
    const glm::vec4 clamped = glm::clamp(c, glm::vec4(0), glm::vec4(1));
    return glm::u8vec4(glm::round(clamped * 255.0f));
}

int PixelSize(int fontSize, const Placement& p) {
    // The sign is dropped so that a flipped element still gets a positive font size.
    return static_cast<int>(std::lround(fontSize * std::fabs(p.scale.y)));
}

int WrapWidth(bool wordWrap, const Rect& r) {
    // 0 turns wrapping off in the layout, so a box narrower than a pixel must give 1 instead.
    return wordWrap ? std::max(1, static_cast<int>(std::floor(r.Width()))) : 0;
}

}  // namespace

TextFit Text::Fit(const Placement& placement) const {
    const int pixelSize = PixelSize(fontSize, placement);
    if (text.empty() || pixelSize < 1) return {pixelSize, glm::vec2(0), true};
    TextStyle style;
    style.pixelSize = pixelSize;
    style.bold = bold;
    style.wrapWidth = static_cast<float>(WrapWidth(wordWrap, placement.screen));
    style.lineSpacing = lineSpacing;
    // Rounded up so the text does not shrink past the fraction: 15 pixels at 0.5 stops at 8, not
    // 7.
    const int smallest = static_cast<int>(std::ceil(pixelSize * std::clamp(minShrink, 0.0f, 1.0f)));
    return TextRasterizer::Fit(text, style, placement.screen.Size(), smallest);
}

void Text::Draw(const DrawContext& context) {
    if (text.empty()) return;
    const Rect& r = context.placement.screen;
    const int wantedSize = PixelSize(fontSize, context.placement);
    if (wantedSize < 1) return;
    const glm::vec2 anchor = AnchorFraction(alignment);
    const int wrapWidth = WrapWidth(wordWrap, r);
    const int boxHeight = static_cast<int>(std::floor(r.Height()));
    const glm::u8vec4 colourBytes = ToBytes(colour);

    Cache& c = cache_;
    // The cache keeps the size asked for; the fitted size follows from it and the box.
    const bool stale = !c.valid || c.text != text || c.pixelSize != wantedSize || c.bold != bold ||
                       c.colour != colourBytes || c.wrapWidth != wrapWidth || c.boxHeight != boxHeight ||
                       c.align != anchor.x || c.lineSpacing != lineSpacing;
    if (stale) {
        PhaseTimer timer(FrameSpan::TextRaster);
        const int pixelSize = Fit(context.placement).pixelSize;
        TextStyle style;
        style.pixelSize = pixelSize;
        style.bold = bold;
        style.colour = colourBytes;
        style.align = anchor.x;
        style.wrapWidth = static_cast<float>(wrapWidth);
        style.lineSpacing = lineSpacing;
        RgbaImage image = TextRasterizer::Render(text, style);
        c.text = text;
        c.pixelSize = wantedSize;
        c.boxHeight = boxHeight;
        c.bold = bold;
        c.colour = colourBytes;
        c.wrapWidth = wrapWidth;
        c.align = anchor.x;
        c.lineSpacing = lineSpacing;
        // An empty image leaves any earlier texture in place, so this flag is what keeps the old
        // picture from being drawn.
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
    // A text 40 wide centred in a box of 100 starts 30 in. Text larger than the box makes the
    // difference negative and spills over both sides equally when centred. Rounding lines the
    // texture up with whole screen pixels, which keeps it sharp.
    const glm::vec2 at = glm::round(r.min + (r.Size() - size) * anchor);
    OverlayQuad q;
    q.min = at;
    q.max = at + size;
    q.colour = Tint();  // the colour is in the pixels already
    q.texture = c.texture;
    Emit(context, std::move(q));
}

}  // namespace engine
