/*
 * Decides which font draws each character and cuts the text accordingly. The bytes are decoded to
 * codepoints first, each codepoint gets a font from its own value, the one after it and the run
 * before it, and neighbours with the same font are joined. Run text is copied out of the input by
 * the offsets the decoder reports, so well-formed characters keep their exact bytes. Empty input
 * gives no runs.
 */
#include "engine/ui/TextRuns.h"

#include <algorithm>
#include <iterator>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// The zero-width joiner glues pictographs into one glyph, so the parts on both sides must reach
// the font in the same run.
constexpr char32_t kZwj = 0x200D;
constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kTextSelector = 0xFE0E;
constexpr char32_t kKeycap = 0x20E3;

// Symbols below U+1F000 that default to emoji presentation.
constexpr std::pair<char32_t, char32_t> kOldEmoji[] = {
    {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615},
    {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},
    {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
    {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C},
    {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
};

// Characters that only modify the emoji before them.
bool IsEmojiModifierOrJoiner(char32_t cp) {
    // U+E0020 to U+E007F are the tag characters that spell out subdivision flags after a black
    // flag. Skin tones need no entry, since IsEmojiPresentation already accepts them.
    return cp == kZwj || cp == kEmojiSelector || cp == kKeycap || (cp >= 0xE0020 && cp <= 0xE007F);
}

}  // namespace

bool IsEmojiPresentation(char32_t cp) {
    // This block also holds the regional indicators that pair into flags, so both halves land in
    // one run.
    if (cp >= 0x1F000 && cp <= 0x1FAFF) return true;
    return std::any_of(std::begin(kOldEmoji), std::end(kOldEmoji),
                       [cp](const auto& r) { return cp >= r.first && cp <= r.second; });
}

std::vector<TextRun> SplitRuns(std::string_view utf8) {
    const std::vector<Codepoint> cps = Utf8::Decode(utf8);
    std::vector<TextRun> runs;
    bool afterJoiner = false;
    for (size_t i = 0; i < cps.size(); ++i) {
        const char32_t cp = cps[i].value;
        // Skipped before afterJoiner is updated, so a dropped selector does not break a joined
        // sequence.
        if (cp == kTextSelector) continue;
        RunFont font = RunFont::Text;
        const bool inEmoji = !runs.empty() && runs.back().font == RunFont::Emoji;
        // The look-ahead turns an ordinary character into an emoji: in the keycap 1, U+FE0F,
        // U+20E3 the digit opens an emoji run because of the selector, and the two that follow
        // stay in it as modifiers.
        if (IsEmojiPresentation(cp) || (i + 1 < cps.size() && cps[i + 1].value == kEmojiSelector))
            font = RunFont::Emoji;
        else if (inEmoji && (IsEmojiModifierOrJoiner(cp) || afterJoiner))
            font = RunFont::Emoji;
        // Lets the character after a joiner stay in the emoji run even when it is a text symbol by
        // default, such as U+2695 in a health worker sequence. A joiner inside ordinary text does
        // not count.
        afterJoiner = cp == kZwj && font == RunFont::Emoji;
        if (runs.empty() || runs.back().font != font) runs.push_back({{}, font});
        // Malformed bytes must not be copied into the run, so the replacement is encoded afresh; a
        // genuine U+FFFD in the input comes out the same either way.
        if (cp == Utf8::kReplacement)
            Utf8::Append(runs.back().text, cp);
        else
            runs.back().text.append(utf8.substr(cps[i].offset, cps[i].length));
    }
    return runs;
}

}  // namespace engine
