#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextRuns.h"

namespace engine {

// A piece of one line drawn with one font, at x from the line's start.
struct TextPiece {
    std::string text;
    RunFont font;
    float x;
    float width;
};

// One laid-out line.
struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;
};

// The width of some text in one font, in pixels.
using TextMeasure = std::function<float(std::string_view text, RunFont font)>;

// Breaks text into lines at newlines and, when maxWidth > 0, between words so that no line
// is wider; a word wider than a whole line is broken between its characters. Spaces where a
// line was broken are dropped. Pieces of one font next to each other on a line are joined.
// brokeWord, when given, tells whether some word had to be broken between its characters.
std::vector<TextLine> LayoutText(std::string_view utf8, float maxWidth, const TextMeasure& measure,
                                 bool* brokeWord = nullptr);

}  // namespace engine
