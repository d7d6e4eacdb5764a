#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

// Where a text block sits inside its rectangle (and how its lines line up).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A UTF-8 text drawn with the text fonts, emoji in colour. It is turned into a texture only
// when drawn and kept until its text, size, style, wrap width or colour change.
class Text : public Graphic {
    TW_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 14;  // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Breaks lines between words to fit the rectangle's width.
    bool wordWrap = true;
    float lineSpacing = 1;
    // A text too large for its rectangle (or with a word wider than it) is drawn smaller,
    // down to this fraction of fontSize; below that it overflows.
    float minShrink = 0.5f;

    void Draw(const DrawContext& context) override;
    // The size the text is drawn at in that placement, and whether it fits there.
    TextFit Fit(const Placement& placement) const;
    // The texture of the last drawing (null before the first or for an empty text).
    const std::shared_ptr<Texture>& texture() const { return cache_.texture; }

private:
    // What the texture was drawn from; a copied text draws its own.
    struct Cache {
        Cache() = default;
        Cache(const Cache&) {}
        Cache& operator=(const Cache&) { return *this; }
        std::shared_ptr<Texture> texture;
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        glm::u8vec4 colour{0};
        int wrapWidth = 0;
        int boxHeight = 0;
        float align = 0;
        float lineSpacing = 1;
        bool empty = true;
        bool valid = false;  // drawn at least once
    };
    Cache cache_;
};

}  // namespace engine
