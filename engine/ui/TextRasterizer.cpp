#include "engine/ui/TextRasterizer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Fonts.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

RgbaImage FromSurface(SDL_Surface* surface) {
    RgbaImage image;
    if (!surface) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < image.height; ++y) {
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
            if (sa <= 0) continue;
            const float da = d[3] / 255.0f;
            const float outA = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / outA));
            d[3] = static_cast<uint8_t>(std::lround(outA * 255));
        }
    }
}

}  // namespace

RgbaImage TextRasterizer::Resample(const RgbaImage& src, int width, int height) {
    RgbaImage out;
    if (src.Empty() || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int dy = 0; dy < height; ++dy) {
        const int y0 = dy * src.height / height;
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
            if (sum[3] > 0)
                for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::lround(sum[c] / sum[3]));
            d[3] = static_cast<uint8_t>(std::lround(sum[3] / n * 255));
        }
    }
    return out;
}

RgbaImage TextRasterizer::Render(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty() || style.pixelSize < 1) return {};
    TTF_Font* text = Fonts::Get(style.bold ? FontFace::Bold : FontFace::Regular, style.pixelSize);
    if (!text && style.bold) text = Fonts::Get(FontFace::Regular, style.pixelSize);
    if (!text) return {};
    TTF_Font* emoji = Fonts::Get(FontFace::Emoji, style.pixelSize);
    const int fontHeight = TTF_FontHeight(text);
    const float emojiScale = emoji ? static_cast<float>(fontHeight) / static_cast<float>(TTF_FontHeight(emoji)) : 1;

    const auto fontOf = [&](RunFont f) { return f == RunFont::Emoji && emoji ? emoji : text; };
    const auto measure = [&](std::string_view s, RunFont f) -> float {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(fontOf(f), std::string(s).c_str(), &w, &h) != 0) return 0;
        return f == RunFont::Emoji && emoji ? std::round(w * emojiScale) : static_cast<float>(w);
    };
    const std::vector<TextLine> lines = LayoutText(utf8, style.wrapWidth, measure);

    float widest = 0;
    for (const TextLine& l : lines) widest = std::max(widest, l.width);
    const int lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(text) * style.lineSpacing)));
    RgbaImage image;
    image.width = static_cast<int>(std::ceil(widest));
    image.height = static_cast<int>(lines.size() - 1) * lineSkip + fontHeight;
    if (image.Empty()) return {};
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);

    const SDL_Color ink{style.colour.r, style.colour.g, style.colour.b, 255};
    const SDL_Color white{255, 255, 255, 255};
    const float opacity = style.colour.a / 255.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        const int y = static_cast<int>(i) * lineSkip;
        const float x0 = std::round((image.width - line.width) * std::clamp(style.align, 0.0f, 1.0f));
        for (const TextPiece& piece : line.pieces) {
            const bool isEmoji = piece.font == RunFont::Emoji && emoji;
            RgbaImage glyphs = FromSurface(TTF_RenderUTF8_Blended(fontOf(piece.font), piece.text.c_str(), isEmoji ? white : ink));
            if (glyphs.Empty()) continue;
            if (isEmoji)
                glyphs = Resample(glyphs, std::max(1, static_cast<int>(std::lround(glyphs.width * emojiScale))), fontHeight);
            Composite(image, glyphs, static_cast<int>(x0 + piece.x), y, opacity);
        }
    }
    return image;
}

}  // namespace engine
