/*
 * Measures and draws text into RGBA images with SDL_ttf. Fit and Render both go through Lay, which
 * picks the fonts and breaks the lines, so a size found by Fit is measured the way Render draws
 * it. Render then draws each piece to a surface, scales emoji to the text height and blends the
 * result into the image.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FrameEvents.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// Takes over the surface and frees it on each path. A null surface or a failed conversion gives an
// empty image.
RgbaImage FromSurface(SDL_Surface* surface) {
    RgbaImage image;
    if (!surface) return image;
    // RGBA32 stores the bytes in the order red, green, blue, alpha whatever the machine's byte
    // order, as the pixel code below expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < image.height; ++y) {
        // A surface row may be padded beyond width * 4 bytes, so rows are copied one by one using
        // the pitch.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + image.width * 4, image.pixels.begin() + static_cast<size_t>(y) * image.width * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// Lays src over dst at (x, y) with straight alpha, its alpha scaled by `opacity`.
void Composite(RgbaImage& dst, const RgbaImage& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            const uint8_t* s = &src.pixels[(static_cast<size_t>(sy) * src.width + sx) * 4];
            uint8_t* d = &dst.pixels[(static_cast<size_t>(dy) * dst.width + dx) * 4];
            const float sa = s[3] / 255.0f * opacity;
            // Skipping clear pixels also keeps outA above zero, which the division below needs.
            if (sa <= 0) continue;
            const float da = d[3] / 255.0f;
            // Alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            const float outA = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / outA));
            d[3] = static_cast<uint8_t>(std::lround(outA * 255));
        }
    }
}

}  // namespace

// Box filter: each output pixel averages the block of source pixels it covers. Empty input or a
// size below 1 gives an empty image.
RgbaImage TextRasterizer::Resample(const RgbaImage& src, int width, int height) {
    RgbaImage out;
    if (src.Empty() || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int dy = 0; dy < height; ++dy) {
        const int y0 = dy * src.height / height;
        // Going from 10 rows to 4, output row 1 covers source rows 2 to 4. When enlarging, the
        // block could come out empty, so it is held to at least one row; columns work the same
        // way.
        const int y1 = std::max(y0 + 1, (dy + 1) * src.height / height);
        for (int dx = 0; dx < width; ++dx) {
            const int x0 = dx * src.width / width;
            const int x1 = std::max(x0 + 1, (dx + 1) * src.width / width);
            // Average in premultiplied form so transparent pixels do not darken the edges.
            double sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = &src.pixels[(static_cast<size_t>(sy) * src.width + sx) * 4];
                    const double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    sum[3] += a;
                }
            const double n = static_cast<double>((y1 - y0) * (x1 - x0));
            uint8_t* d = &out.pixels[(static_cast<size_t>(dy) * width + dx) * 4];
            // Colour is divided by the summed alpha, but alpha by the pixel count: one opaque red
            // and one clear pixel give full red at alpha 128. A block with no alpha keeps the
            // zeros it was filled with.
            if (sum[3] > 0)
                for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::lround(sum[c] / sum[3]));
            d[3] = static_cast<uint8_t>(std::lround(sum[3] / n * 255));
        }
    }
    return out;
}

namespace {

// Text laid out at one size, with the fonts it needs.
struct Laid {
    TTF_Font* text = nullptr;
    TTF_Font* emoji = nullptr;
    // Brings the emoji font's height to the text font's; applied both when measuring and when
    // drawing.
    float emojiScale = 1;
    int fontHeight = 0;
    int lineSkip = 1;
    std::vector<TextLine> lines;
    bool brokeWord = false;
    glm::vec2 size{0};
};

// Chooses the fonts and lays the text out at the style's size. Without a text font it returns
// early with `text` null, which callers must check before using the rest.
Laid Lay(std::string_view utf8, const TextStyle& style) {
    Laid l;
    l.text = Fonts::Get(style.bold ? FontFace::Bold : FontFace::Regular, style.pixelSize);
    if (!l.text && style.bold) l.text = Fonts::Get(FontFace::Regular, style.pixelSize);
    if (!l.text) return l;
    l.emoji = Fonts::Get(FontFace::Emoji, style.pixelSize);
    l.fontHeight = TTF_FontHeight(l.text);
    // A text height of 20 and an emoji height of 80 give 0.25, so an emoji run 90 wide is measured
    // as 23.
    l.emojiScale = l.emoji ? static_cast<float>(l.fontHeight) / static_cast<float>(TTF_FontHeight(l.emoji)) : 1;
    TTF_Font* text = l.text;
    TTF_Font* emoji = l.emoji;
    const float emojiScale = l.emojiScale;
    const auto measure = [&](std::string_view s, RunFont f) -> float {
        int w = 0, h = 0;
        TTF_Font* font = f == RunFont::Emoji && emoji ? emoji : text;
        // SDL_ttf wants a terminated string, which a string_view does not promise, hence the copy.
        // Text that cannot be measured counts as zero wide.
        if (TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h) != 0) return 0;
        return f == RunFont::Emoji && emoji ? std::round(w * emojiScale) : static_cast<float>(w);
    };
    l.lines = LayoutText(utf8, style.wrapWidth, measure, &l.brokeWord);
    float widest = 0;
    for (const TextLine& line : l.lines) widest = std::max(widest, line.width);
    // At least 1, so lines still advance downwards when lineSpacing is zero or negative.
    l.lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(l.text) * style.lineSpacing)));
    // Three lines with a skip of 24 and a font height of 20 take 2 * 24 + 20 = 68 pixels.
    // LayoutText returns at least one line, so the count does not go below zero.
    l.size = {std::ceil(widest), static_cast<float>(static_cast<int>(l.lines.size() - 1) * l.lineSkip + l.fontHeight)};
    return l;
}

}  // namespace

TextFit TextRasterizer::Fit(std::string_view utf8, const TextStyle& style, glm::vec2 box, int minPixelSize) {
    const int top = std::max(1, style.pixelSize);
    const int bottom = std::clamp(minPixelSize, 1, top);
    // Half a pixel of slack: boxes are laid out in fractions of pixels, glyph extents are whole.
    const auto fitsAt = [&](int size, TextFit& out) {
        TextStyle s = style;
        s.pixelSize = size;
        const Laid l = Lay(utf8, s);
        out.pixelSize = size;
        out.size = l.size;
        // A missing font counts as a fit, which ends the search at once as no size would help. A
        // word broken between characters counts as a misfit even inside the box, so the text
        // shrinks to keep words whole first.
        out.fits = !l.text || (!l.brokeWord && l.size.x <= box.x + 0.5f && l.size.y <= box.y + 0.5f);
        return out.fits;
    };
    TextFit best;
    // The full size is tried first, so text that already fits costs a single layout.
    if (utf8.empty() || fitsAt(top, best)) return best;
    TextFit smallest;
    // Even the smallest allowed size is too large: it is returned with fits false, and the text
    // overflows.
    if (!fitsAt(bottom, smallest)) return smallest;
    best = smallest;
    // Larger texts take more room, so the sizes that fit form a range from the bottom up.
    int lo = bottom, hi = top;  // lo fits, hi does not
    // Each step halves the gap: between 8 and 16 it tries 12, then 10 or 14, then one neighbour,
    // so three more layouts settle it. `best` holds the result for `lo` throughout.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        TextFit at;
        if (fitsAt(mid, at)) {
            lo = mid;
            best = at;
        } else {
            hi = mid;
        }
    }
    return best;
}

RgbaImage TextRasterizer::Render(std::string_view utf8, const TextStyle& style) {
    // Noted before the early returns, so calls that produce no image count too.
    FrameEvents::Note(FrameEvent::TextsRasterised);
    if (utf8.empty() || style.pixelSize < 1) return {};
    const Laid laid = Lay(utf8, style);
    if (!laid.text) return {};
    TTF_Font* const text = laid.text;
    TTF_Font* const emoji = laid.emoji;
    const float emojiScale = laid.emojiScale;
    const int fontHeight = laid.fontHeight;
    const int lineSkip = laid.lineSkip;
    const std::vector<TextLine>& lines = laid.lines;
    const auto fontOf = [&](RunFont f) { return f == RunFont::Emoji && emoji ? emoji : text; };

    RgbaImage image;
    image.width = static_cast<int>(laid.size.x);
    image.height = static_cast<int>(laid.size.y);
    if (image.Empty()) return {};
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);

    // The ink is drawn opaque and the style's alpha is applied while blending, so text and emoji
    // fade alike.
    const SDL_Color ink{style.colour.r, style.colour.g, style.colour.b, 255};
    // White keeps emoji from being tinted with the text colour.
    const SDL_Color white{255, 255, 255, 255};
    const float opacity = style.colour.a / 255.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        const int y = static_cast<int>(i) * lineSkip;
        // In an image 100 wide, a line of 60 starts at 20 when align is 0.5.
        const float x0 = std::round((image.width - line.width) * std::clamp(style.align, 0.0f, 1.0f));
        for (const TextPiece& piece : line.pieces) {
            const bool isEmoji = piece.font == RunFont::Emoji && emoji;
            // FromSurface frees the surface made here. If rendering fails, the piece comes back
            // empty and is skipped, and the rest of the text is still drawn.
            RgbaImage glyphs = FromSurface(
                TTF_RenderUTF8_Blended(fontOf(piece.font), piece.text.c_str(), isEmoji ? white : ink));
            if (glyphs.Empty()) continue;
            if (isEmoji)
                glyphs = Resample(glyphs, std::max(1, static_cast<int>(std::lround(glyphs.width * emojiScale))),
                                  fontHeight);
            // Blended rather than copied, because a small lineSkip can make neighbouring lines
            // overlap. Composite cuts off whatever reaches past the image.
            Composite(image, glyphs, static_cast<int>(x0 + piece.x), y, opacity);
        }
    }
    return image;
}

}  // namespace engine
