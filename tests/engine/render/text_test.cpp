/*
 * Checks text from its markup to its place on the page. The rich text tests look at the characters
 * and styles that parsing leaves, the layout tests at where lines break, shrink and align, and the
 * last one at kerning and borrowed glyphs. Shown turns a layout back into a string with a mark at
 * each line break, and Cells gives box sizes in characters of the monospaced font, so that the
 * layout cases don't depend on the font's real measures.
 */
#include "engine/render/text.h"

#include <gmock/gmock.h>

#include "base/text.h"

namespace sw {
namespace {

/// What is shown, with "|" where a line begins.
std::string Shown(const TextLayout& layout) {
    std::string shown;
    const PlacedGlyph* previous = nullptr;
    for (const PlacedGlyph& placed : layout.Glyphs()) {
        // Y counts upwards, so a pen lower than the last one means a new line.
        if (previous && placed.pen.y < previous->pen.y) shown += '|';
        if (placed.advance > 0) AppendUtf8(shown, placed.glyph->code);
        previous = &placed;
    }
    return shown;
}

/// A box for so many monospaced characters and lines.
Vec2 Cells(float columns, float rows) {
    // One measured character gives the width of a column and the height of a line, which holds for
    // every character of a monospaced font.
    return MeasureText("x", {.font = Font::Mono}) * Vec2(columns, rows);
}

TEST(RichText, KeepsWhatIsNoTag) {
    // Known tags vanish even when unclosed or crossed, while unknown names and values that cannot
    // be read stay as text. Each of the three broken bytes becomes a replacement character of its
    // own.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<b>a</b><i><s>b</i>", "ab"},
        {"</b></color></size>x", "x"},
        {"<color=#f80>a<color=\"red\">b<size=50%>c<br>", "abc\n"},
        {"1 < 2 > 0 <", "1 < 2 > 0 <"},
        {"List<int> <> <<b>", "List<int> <> <"},
        {"<color=#12345>a<size=nan><size=>", "<color=#12345>a<size=nan><size=>"},
        {"<icon=bell><icon=no-such>", "<icon=no-such>"},
        {"a\xff\xe2\x82", "a\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(StripRichText(text), plain);
}

TEST(RichText, NestedTagsRestoreTheOuterStyle) {
    std::vector<StyledCharacter> text;
    // Sizes are kept as a share of the base size: 10 of 20 gives the scale 0.5. After both inner
    // tags close, c is bold and red again at full scale, and d has no colour of its own.
    ParseRichText("<color=#ff0000><b>a<color=#0000ff80><size=10>b</size></color>c</b></color>d", 20, text);
    ASSERT_EQ(text.size(), 4);
    EXPECT_EQ(text[1].color, Colors::blue.WithAlpha(128 / 255.0f));
    EXPECT_EQ(text[1].scale, 0.5f);
    EXPECT_TRUE(text[2].bold && text[2].color == Colors::red && text[2].scale == 1);
    EXPECT_FALSE(text[3].bold || text[3].color);
}

TEST(TextLayout, WrapsAndCuts) {
    // Room is given in cells. The space at a line's end does not count, so "one two " fits into 7.
    // A box of no width still takes one character a line, and the ellipsis needs a cell itself: 4
    // cells hold "abc…".
    const struct {
        std::string_view text;
        Vec2 cells;
        bool wrap;
        bool ellipsis;
        std::string_view shown;
    } cases[] = {
        {"one two three", {7, 9}, true, false, "one two |three"},
        {"a abcdefg", {3, 9}, true, false, "a |abc|def|g"},
        // A word longer than the line breaks where its parts meet, if it can.
        {"CrossPromoMoreGames", {16, 9}, true, false, "CrossPromoMore|Games"},
        {"{\"a\":1,\"bcdef\":2}", {12, 9}, true, false, "{\"a\":1,|\"bcdef\":2}"},
        {"ab\ncd", {9, 9}, false, false, "ab|cd"},
        {"ab", {0, 0}, true, false, "a|b"},
        {"abcdefg\nhi", {4, 2}, false, true, "abc…|hi"},
        {"one two three four", {7, 2}, true, true, "one two |three…"},
        {"one two", {7, 1}, true, true, "one two"},
    };
    for (const auto& each : cases) {
        TextLayout layout;
        layout.Set(each.text, {.font = Font::Mono, .wrap = each.wrap, .ellipsis = each.ellipsis},
                   Cells(each.cells.x, each.cells.y));
        EXPECT_EQ(Shown(layout), each.shown);
    }
}

TEST(TextLayout, FitsWithoutBreakingAWordAndStopsAtTheMinimum) {
    TextLayout layout;
    // Eight characters in the width of four need half the size. The box has room for five lines,
    // yet the word is shrunk and not broken.
    layout.Set("abcdefgh", {.font = Font::Mono, .fit = true}, Cells(4, 5));
    EXPECT_EQ(layout.LineCount(), 1);
    EXPECT_NEAR(layout.FontSize(), 16, 0.5);
    // The minimum wins over the fit, so the word stays wider than its box here.
    layout.Set("abcdefgh", {.font = Font::Mono, .fit = true, .minSize = 20}, Cells(4, 5));
    EXPECT_EQ(layout.FontSize(), 20);
}

TEST(TextLayout, AlignsAndMapsCaretsBothWays) {
    TextLayout layout;
    // The newline at the end opens a third, empty line. The first line thus starts at column 10 -
    // 2 = 8 and stands 2 lines above the bottom.
    layout.Set("né\nabcd\n", {.font = Font::Mono, .align = TextAlign::Right, .verticalAlign = VerticalAlign::Bottom},
               Cells(10, 5));
    EXPECT_NEAR(layout.CaretAt(0).min.x, Cells(8, 0).x, 0.01);
    EXPECT_NEAR(layout.CaretAt(0).min.y, Cells(0, 2).y, 0.01);
    // Indices count characters and not bytes: the é is one, and 8 is the caret on the empty last
    // line.
    for (int index = 0; index <= 8; ++index) EXPECT_EQ(layout.IndexAt(layout.CaretAt(index).Center()), index);
}

TEST(Fonts, KernAndBorrowMissingCharacters) {
    EXPECT_LT(MeasureText("AV", {}).x, MeasureText("A", {}).x + MeasureText("V", {}).x - 1);
    // Once the characters' own widths are known, a pair in the other order is kerned from them as well.
    EXPECT_LT(MeasureText("VA", {}).x, MeasureText("V", {}).x + MeasureText("A", {}).x - 1);
    // The same letter twice has no kerning, which shows that the narrower pairs above don't come
    // from rounding.
    EXPECT_NEAR(MeasureText("AA", {}).x, 2 * MeasureText("A", {}).x, 0.5);
    for (char32_t code : std::u32string(U"←→〖〗₿…")) EXPECT_TRUE(Fonts::GlyphOf(Font::Display, code).code == code);
}

}  // namespace
}  // namespace sw
