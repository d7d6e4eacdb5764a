#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

// An RGBA8 picture with straight (not premultiplied) alpha, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    bool Empty() const { return width <= 0 || height <= 0; }
};

// How a text block is drawn.
struct TextStyle {
    int pixelSize = 14;
    bool bold = false;
    glm::u8vec4 colour{255, 255, 255, 255};
    float align = 0;      // where shorter lines sit: 0 left, 0.5 centred, 1 right
    float wrapWidth = 0;  // pixels; 0 keeps each paragraph on one line
    float lineSpacing = 1;
};

// How large a text comes out in a box.
struct TextFit {
    int pixelSize = 0;  // the size it is drawn at
    glm::vec2 size{0};  // its extent at that size, pixels
    bool fits = true;   // false when even the smallest allowed size overflows the box or breaks a word
};

// Draws text with the text fonts and colour emoji, scaled to the text's line height, into
// one picture sized to fit it.
class TextRasterizer {
public:
    // Empty when the text is empty or no font could be opened (the font error is logged).
    static RgbaImage Render(std::string_view utf8, const TextStyle& style);
    // The largest size from style.pixelSize down to minPixelSize at which the text, wrapped
    // between words to the box's width (when style.wrapWidth > 0) or kept on its lines,
    // fits the box without breaking a word. When none does, minPixelSize, marked as not fitting.
    static TextFit Fit(std::string_view utf8, const TextStyle& style, glm::vec2 box, int minPixelSize);
    // Shrinks or grows a picture by averaging the source pixels each target pixel covers.
    static RgbaImage Resample(const RgbaImage& source, int width, int height);
};

}  // namespace engine
