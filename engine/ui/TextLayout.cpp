/*
 * Breaks text into positioned lines. Paragraphs turns font runs into word and space tokens,
 * LineBuilder fills lines with them greedily against the maximum width, and Finish joins pieces of
 * one font and computes the final positions. Widths come from the caller's measuring function, so
 * the units of maxWidth must match it.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// A stretch of a token in a single font.
struct Part {
    std::string text;
    RunFont font;
};

// What a paragraph is made of: words (one or more parts with no space between) and spaces.
struct Token {
    bool space;
    std::vector<Part> parts;  // a space token holds one part of spaces
};

// Splits at newlines into paragraphs and within them into alternating word and space tokens. There
// is at least one paragraph, so empty text still yields one empty line, and a trailing newline
// yields another.
std::vector<std::vector<Token>> Paragraphs(const std::vector<TextRun>& runs) {
    std::vector<std::vector<Token>> paragraphs(1);
    auto add = [&](bool space, std::string_view text, RunFont font) {
        auto& tokens = paragraphs.back();
        // Tokens carry on across runs: letters directly followed by an emoji make one word with
        // two parts, which is kept together when wrapping.
        if (tokens.empty() || tokens.back().space != space) tokens.push_back({space, {}});
        auto& parts = tokens.back().parts;
        if (parts.empty() || parts.back().font != font) parts.push_back({{}, font});
        parts.back().text.append(text);
    };
    for (const TextRun& run : runs) {
        if (run.font == RunFont::Emoji) {
            add(false, run.text, run.font);
            continue;
        }
        size_t start = 0;
        // Runs one step past the end so the last word is added by the same code as a word before a
        // separator.
        for (size_t i = 0; i <= run.text.size(); ++i) {
            const bool end = i == run.text.size();
            const char c = end ? '\0' : run.text[i];
            if (!end && c != ' ' && c != '\n') continue;
            if (i > start) add(false, std::string_view(run.text).substr(start, i - start), run.font);
            if (c == ' ') add(true, " ", run.font);
            if (c == '\n') paragraphs.emplace_back();
            start = i + 1;
        }
    }
    return paragraphs;
}

class LineBuilder {
public:
    LineBuilder(float maxWidth, const TextMeasure& measure) : max_(maxWidth), measure_(measure) {}

    void Paragraph(const std::vector<Token>& tokens) {
        lines_.emplace_back();
        width_ = 0;
        // Spaces are held back until the next word shows whether they fall inside a line or at a
        // break, where they are dropped.
        std::vector<Part> spaces;
        float spaceWidth = 0;
        for (const Token& t : tokens) {
            if (t.space) {
                for (const Part& p : t.parts) {
                    spaces.push_back(p);
                    spaceWidth += measure_(p.text, p.font);
                }
                continue;
            }
            const float w = Width(t.parts);
            // With a limit of 100, a width of 60, spaces of 5 and a word of 40, the 105 needed
            // starts a new line. A line with no pieces is not broken, which would leave it blank.
            if (max_ > 0 && !lines_.back().pieces.empty() && width_ + spaceWidth + w > max_) {
                Break();
                spaces.clear();
                spaceWidth = 0;
            }
            for (const Part& p : spaces) Place(p);
            spaces.clear();
            spaceWidth = 0;
            if (max_ > 0 && w > max_ - width_) {
                broke_ = true;
                PlaceBroken(t.parts);
            } else {
                for (const Part& p : t.parts) Place(p);
            }
        }
        // Spaces ending a paragraph are dropped, so they do not shift centred or right-aligned text.
    }

    std::vector<TextLine> Finish() {
        for (TextLine& line : lines_) Join(line);
        // Moves the lines out, so the builder is spent after this call.
        return std::move(lines_);
    }
    bool Broke() const { return broke_; }

private:
    float Width(const std::vector<Part>& parts) const {
        float w = 0;
        for (const Part& p : parts) w += measure_(p.text, p.font);
        return w;
    }
    void Place(const Part& p) {
        const float w = measure_(p.text, p.font);
        lines_.back().pieces.push_back({p.text, p.font, width_, w});
        width_ += w;
    }
    void Break() {
        lines_.emplace_back();
        width_ = 0;
    }
    // A word too wide for a line: characters of text (emoji runs whole) until the line is full.
    void PlaceBroken(const std::vector<Part>& parts) {
        for (const Part& p : parts) {
            std::vector<std::string> units;
            if (p.font == RunFont::Emoji) {
                units.push_back(p.text);
            } else {
                // Cutting by decoded offset and length keeps the bytes of a multi-byte character
                // together.
                for (const Codepoint& cp : Utf8::Decode(p.text)) units.push_back(p.text.substr(cp.offset, cp.length));
            }
            for (const std::string& u : units) {
                const float w = measure_(u, p.font);
                // With a limit of 25 and characters 10 wide, "abcde" becomes "ab", "cd" and "e". A
                // unit wider than the limit is placed alone at the start of a line rather than
                // leaving an empty line before it.
                if (width_ > 0 && width_ + w > max_) Break();
                Place({u, p.font});
            }
        }
    }
    // Joins neighbours of one font and measures them again as a whole (kerning).
    void Join(TextLine& line) const {
        std::vector<TextPiece> joined;
        for (TextPiece& p : line.pieces) {
            if (!joined.empty() && joined.back().font == p.font)
                joined.back().text += p.text;
            else
                joined.push_back(std::move(p));
        }
        // Positions are rebuilt from 0 because joined text can measure differently from the sum of
        // its pieces. The line's width is set here, not while words are placed.
        float x = 0;
        for (TextPiece& p : joined) {
            p.x = x;
            p.width = measure_(p.text, p.font);
            x += p.width;
        }
        line.pieces = std::move(joined);
        line.width = x;
    }

    float max_;
    // Held by reference, so the function must outlive the builder.
    const TextMeasure& measure_;
    std::vector<TextLine> lines_;
    float width_ = 0;
    bool broke_ = false;
};

}  // namespace

std::vector<TextLine> LayoutText(std::string_view utf8, float maxWidth, const TextMeasure& measure, bool* brokeWord) {
    LineBuilder builder(maxWidth, measure);
    for (const auto& paragraph : Paragraphs(SplitRuns(utf8))) builder.Paragraph(paragraph);
    if (brokeWord) *brokeWord = builder.Broke();
    return builder.Finish();
}

}  // namespace engine
