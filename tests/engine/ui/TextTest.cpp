/*
 * Follows text from a UTF-8 string to the screen: it is split into runs by font, wrapped into
 * lines, drawn into an image, and shown by a component as an overlay quad. The run and layout
 * tests need no font files, because the layout takes a measuring function and gets a fake one with
 * round widths. The rasterizer and component tests draw with real fonts, so they mostly check
 * bounds and comparisons instead of exact sizes. The component draws its image only when the
 * overlay is collected, so a test must collect before it looks at the texture.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/TextRuns.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UITest.h"

namespace twtest {
namespace {

using namespace engine;

// The UTF-8 bytes of U+FFFD, the replacement character that stands in for malformed input.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(TextRuns, SplitsTextAndEmojiIntoRunsPerFont) {
    using R = std::vector<TextRun>;
    const auto T = [](std::string s) { return TextRun{std::move(s), RunFont::Text}; };
    const auto E = [](std::string s) { return TextRun{std::move(s), RunFont::Emoji}; };
    // The number of replacement characters matters: a sequence cut off at the end yields one for
    // each of its two bytes, while the overlong and surrogate sequences yield one as a whole. The
    // literal after \xFF is split in two because b is a hex digit and would otherwise be read as
    // part of the escape.
    const std::pair<std::string, R> cases[] = {
        {"", {}},
        {"Harvest", {T("Harvest")}},
        {"Wheat \xF0\x9F\x8C\xBE done", {T("Wheat "), E("\xF0\x9F\x8C\xBE"), T(" done")}},
        {"\xF0\x9F\x8C\xBE\xF0\x9F\x9A\x9C", {E("\xF0\x9F\x8C\xBE\xF0\x9F\x9A\x9C")}},  // two emoji, one run
        {"\xE2\xAD\x90x", {E("\xE2\xAD\x90"), T("x")}},                                 // star: emoji by default
        {"\xE2\x9D\xA4", {T("\xE2\x9D\xA4")}},                                          // heart alone: a text symbol
        {"\xE2\x9D\xA4\xEF\xB8\x8F!", {E("\xE2\x9D\xA4\xEF\xB8\x8F"), T("!")}},         // heart + emoji selector
        {"1\xEF\xB8\x8F\xE2\x83\xA3", {E("1\xEF\xB8\x8F\xE2\x83\xA3")}},                // keycap one
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8C\xBE",
         {E("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8C\xBE")}},  // farmer ZWJ
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xE2\x9D\xA4",
         {E("\xF0\x9F\x91\xA9\xE2\x80\x8D\xE2\x9D\xA4")}},  // joined text symbol
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD ok", {E("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), T(" ok")}},  // skin tone
        {"\xC3\xA9t\xC3\xA9 \xE2\x80\x8D", {T("\xC3\xA9t\xC3\xA9 \xE2\x80\x8D")}},  // accents; a stray joiner is text
        {"\xE2\x86\x94\xEF\xB8\x8E", {T("\xE2\x86\x94")}},                          // text selector dropped
        {"a\xFF"
         "b",
         {T("a" + kFffd + "b")}},
        {"x\xF0\x9F", {T("x" + kFffd + kFffd)}},  // cut-off sequence
        {"\xC0\xAF", {T(kFffd)}},                 // overlong slash
        {"\xED\xA0\x80", {T(kFffd)}},             // surrogate
        {"\xF0\x9F\x8C\xBE\xFF", {E("\xF0\x9F\x8C\xBE"), T(kFffd)}},
    };
    for (const auto& [input, expected] : cases) {
        const R actual = SplitRuns(input);
        EXPECT_EQ(actual, expected) << "input of " << input.size() << " bytes";
        // U+FE0E, the text selector, may influence which font is chosen but must not remain in the
        // run. The emoji selector U+FE0F does stay in its run, as the heart and keycap cases
        // expect.
        for (const auto& run : actual)
            for (const auto& cp : Utf8::Decode(run.text)) EXPECT_NE(cp.value, 0xFE0Eu);
    }
}

// Text 10 pixels per character, emoji 20 per pictograph.
float FakeMeasure(std::string_view s, RunFont font) {
    float w = 0;
    // Counts code points and not bytes. In the emoji font those below 0x1F000, such as joiners and
    // selectors, add no width, so a pictograph with a selector still measures 20.
    for (const auto& cp : Utf8::Decode(s)) w += font == RunFont::Emoji ? (cp.value >= 0x1F000 ? 20 : 0) : 10;
    return w;
}

// Joins the pieces of each line and drops fonts and positions, so that wrapping can be compared as
// plain strings. A line without pieces becomes an empty string, which keeps blank lines visible in
// the comparison.
std::vector<std::string> LineTexts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        std::string s;
        for (const auto& p : l.pieces) s += p.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayout, WrapsBetweenWordsBreaksLongWordsAndKeepsNewlines) {
    using L = std::vector<std::string>;
    struct Case {
        std::string text;
        float width;
        L lines;
    };
    // At 10 a character, a width of 75 holds "one two" (70) but not the next word, and 35 holds
    // three characters. A width of 0 means no limit. A word too long for a line starts on a fresh
    // one instead of filling up the current line, so "ab" stands alone before "cde".
    const Case cases[] = {
        {"one two three", 75, {"one two", "three"}},
        {"one two three", 0, {"one two three"}},
        {"one two three", 1000, {"one two three"}},
        {"aaa bbb", 30, {"aaa", "bbb"}},    // the space at the break goes
        {"  indented", 0, {"  indented"}},  // leading spaces stay
        {"end   ", 0, {"end"}},             // trailing ones go
        {"a\nb", 0, {"a", "b"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},
        {"ab cdefghij", 35, {"ab", "cde", "fgh", "ij"}},
    };
    for (const auto& c : cases) EXPECT_EQ(LineTexts(LayoutText(c.text, c.width, FakeMeasure)), c.lines) << c.text;
}

TEST(TextLayout, TellsWhenAWordHadToBeBroken) {
    // Starts as true so that the first call has to write false itself; each word there is 30 wide
    // and fits in 35.
    bool broke = true;
    LayoutText("one two", 35, FakeMeasure, &broke);
    EXPECT_FALSE(broke);
    LayoutText("sunflower", 35, FakeMeasure, &broke);
    EXPECT_TRUE(broke);
}

TEST(TextLayout, MixedRunsArePlacedSideBySide) {
    // "go " takes 30 and the two emoji 40, so the first line is 70 wide. Another " now" would make
    // it 110, over the limit of 80, so it wraps and loses its leading space.
    const auto lines = LayoutText("go \xF0\x9F\x8C\xBE\xF0\x9F\x8C\xBE now", 80, FakeMeasure);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    EXPECT_EQ(lines[0].pieces[0].text, "go ");
    EXPECT_EQ(lines[0].pieces[1].font, RunFont::Emoji);
    // The offset of a piece is the width of the pieces before it on the line, here the three
    // characters of "go ".
    EXPECT_EQ(lines[0].pieces[1].x, 30);
    EXPECT_EQ(lines[0].width, 70);
    EXPECT_EQ(lines[1].pieces[0].text, "now");
    EXPECT_EQ(lines[1].width, 30);
}

TEST(TextRasterizer, DrawsTextAndColourEmojiWithTheInstalledFonts) {
    TextStyle style;
    style.pixelSize = 24;
    const RgbaImage image = TextRasterizer::Render("Tillwick \xF0\x9F\x8C\xBE", style);
    ASSERT_FALSE(image.Empty());
    EXPECT_GE(image.height, 24);
    int opaque = 0, coloured = 0;
    // Four bytes a pixel, with alpha last.
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const uint8_t* p = &image.pixels[i];
        if (p[3] > 200) ++opaque;
        // White text has equal red, green and blue, so a gap of more than 40 between neighbouring
        // channels can only come from the emoji. Faint edge pixels are left out by the alpha test.
        if (p[3] > 200 && (std::abs(p[0] - p[1]) > 40 || std::abs(p[1] - p[2]) > 40)) ++coloured;
    }
    EXPECT_GT(opaque, 50);
    EXPECT_GT(coloured, 20) << "white text alone has no colour: the emoji must be drawn in colour";
    // Scaled down from the 128-pixel strike to the line height.
    EXPECT_LT(image.height, 64);

    style.wrapWidth = 60;
    EXPECT_GT(TextRasterizer::Render("Tillwick \xF0\x9F\x8C\xBE", style).height, image.height) << "wrapping adds lines";
    EXPECT_TRUE(TextRasterizer::Render("", style).Empty());
}

TEST(TextRasterizer, MissingFontIsNamedAndDrawsNothing) {
    // Must exist before the failing render, or the error would be logged with nothing capturing
    // it.
    LogCapture log;
    const auto original = Fonts::File(FontFace::Regular);
    Fonts::SetFile(FontFace::Regular, "/nonexistent/NoSuch.ttf");
    TextStyle style;
    EXPECT_TRUE(TextRasterizer::Render("hello", style).Empty());
    // The font table is shared by the whole process, so the old file goes back before the
    // remaining checks. The checks above do not stop the test when they fail, so this line is
    // still reached.
    Fonts::SetFile(FontFace::Regular, original);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/NoSuch.ttf"));
    // A failed load must not stick: once the file is valid again, the same text draws.
    EXPECT_FALSE(TextRasterizer::Render("hello", style).Empty());
}

TEST(TextRasterizer, FitShrinksInsteadOfBreakingWordsAndSaysWhenItCannot) {
    TextStyle style;
    style.bold = true;
    style.pixelSize = 88;  // a long crop name on a 210-pixel button at 0.42 of its height
    style.wrapWidth = 210;
    // The style's pixel size is the starting point and the last argument the smallest size
    // allowed. The result tells both the size chosen and whether the text fits the box at it.
    const TextFit big = TextRasterizer::Fit("\xF0\x9F\x8C\xBB Sunflower", style, {210, 210}, 30);
    EXPECT_TRUE(big.fits);
    EXPECT_LT(big.pixelSize, 88);
    EXPECT_GE(big.pixelSize, 30);
    EXPECT_LE(big.size.x, 210.5f);
    EXPECT_LE(big.size.y, 210.5f);
    // The largest size that fits: one pixel more no longer does.
    style.pixelSize = big.pixelSize + 1;
    // With the floor equal to the starting size there is no room to shrink, so the answer is about
    // this one size.
    EXPECT_FALSE(TextRasterizer::Fit("\xF0\x9F\x8C\xBB Sunflower", style, {210, 210}, big.pixelSize + 1).fits);

    style.pixelSize = 20;
    const TextFit small = TextRasterizer::Fit("Sow", style, {210, 210}, 10);
    EXPECT_TRUE(small.fits);
    EXPECT_EQ(small.pixelSize, 20) << "a text that fits keeps its size";

    style.pixelSize = 40;
    const TextFit tooTight = TextRasterizer::Fit("Harvest time has come", style, {60, 30}, 20);
    EXPECT_FALSE(tooTight.fits);
    EXPECT_EQ(tooTight.pixelSize, 20) << "at the floor it is drawn as small as allowed";
}

class TextComponentTest : public UITest {};

TEST_F(TextComponentTest, DrawnAtTheSizeThatFitsItsBox) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Caption", canvas, {{0, 0}, {210, 100}})->AddComponent<Text>();
    text->text = "Sunflower";
    text->fontSize = 88;
    text->bold = true;
    // Low enough for the word to shrink into the box; raising it to 0.9 further down makes the
    // same text fail.
    text->minShrink = 0.3f;
    const auto placement = UILayout::Locate(text->gameObject());
    ASSERT_TRUE(placement);
    const TextFit fit = text->Fit(*placement);
    EXPECT_TRUE(fit.fits);
    std::vector<OverlayQuad> quads;
    // The screen equals the canvas's reference size, so one unit is one pixel and the quad can be
    // compared with the box directly.
    EventSystem::Get().CollectOverlay(OverlayLayer::OnTop, {1280, 720}, quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_LE(quads[0].max.x - quads[0].min.x, 210) << "one word on one line, inside the box";
    EXPECT_LE(quads[0].max.y - quads[0].min.y, 100);
    text->minShrink = 0.9f;
    EXPECT_FALSE(text->Fit(*placement).fits) << "not allowed to shrink that far";
}

TEST_F(TextComponentTest, RasterisedOnlyWhenDrawnAndCachedUntilItChanges) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Label", canvas, {{100, 100}, {400, 200}})->AddComponent<Text>();
    text->text = "Level 1";
    text->fontSize = 20;
    text->alignment = TextAnchor::MiddleCenter;
    Frames(3);
    EXPECT_EQ(text->texture(), nullptr) << "frames without drawing never touch the fonts";

    std::vector<OverlayQuad> quads;
    // Clears the list first so that the quads belong to one pass. Returns the texture's version,
    // or 0 without a texture, which lets the caller see whether the text was drawn anew.
    const auto draw = [&] {
        quads.clear();
        EventSystem::Get().CollectOverlay(OverlayLayer::OnTop, {1280, 720}, quads);
        return text->texture() ? text->texture()->version() : 0;
    };
    const uint64_t first = draw();
    ASSERT_NE(text->texture(), nullptr);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, text->texture());
    // The box spans 100..400 by 100..200, so centred text has its middle at (250, 150), give or
    // take a pixel.
    const glm::vec2 centre = (quads[0].min + quads[0].max) * 0.5f;
    EXPECT_NEAR(centre.x, 250, 1);
    EXPECT_NEAR(centre.y, 150, 1);
    EXPECT_EQ(draw(), first) << "unchanged text is not drawn again";

    // The fields are assigned directly with no call to announce it, so the component has to notice
    // the difference itself when it is drawn. The changes pile up, and each must raise the version
    // above the previous one.
    const std::function<void()> changes[] = {
        [&] { text->text = "Level 2"; },
        [&] { text->fontSize = 30; },
        [&] {
            text->colour = {1, 0, 0, 1};
        },
        [&] { text->bold = true; },
    };
    uint64_t last = first;
    for (const auto& change : changes) {
        change();
        const uint64_t now = draw();
        EXPECT_GT(now, last);
        last = now;
    }
    // Empty text gives no quad at all, even though a texture was drawn earlier.
    text->text.clear();
    draw();
    EXPECT_TRUE(quads.empty());
}

}  // namespace
}  // namespace twtest
