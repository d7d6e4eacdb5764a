#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Which font draws a run: the text font has no colour emoji and the emoji font has no
// letters, and the font library does not fall back from one to the other by itself.
enum class RunFont { Text, Emoji };

// A stretch of text drawn with one font, as valid UTF-8.
struct TextRun {
    std::string text;
    RunFont font;
    bool operator==(const TextRun&) const = default;
};

// Splits text into runs per font. Pictographs (U+1F000 and up, and the older symbols that
// show as emoji by default) go to the emoji font, as does any character followed by the
// emoji selector U+FE0F; joiners, selectors, keycaps and tags stay with the emoji they
// belong to. Malformed bytes become U+FFFD, and the text-style selector U+FE0E is dropped.
std::vector<TextRun> SplitRuns(std::string_view utf8);

// Whether a character shows as an emoji on its own.
bool IsEmojiPresentation(char32_t cp);

}  // namespace engine
