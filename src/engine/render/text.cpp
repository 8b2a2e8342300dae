/*
 * Lays text out in a box: it parses characters, picks their glyphs, breaks lines, shrinks or cuts
 * what does not fit, and then gives every glyph its pen position. `characters` and `glyphs` match
 * index for index, and lines are index ranges into both, so a change to the characters must be
 * followed by `Flow` and then `Place`. Caret queries read the placed result.
 */
#include "engine/render/text.h"

#include <string_view>

namespace sw {
namespace {

constexpr float lineHeight = 1.25f;
/// Capitals and digits are centred in their line, which is what looks right on a button.
constexpr float capitalHeight = 0.71f;
constexpr float spacesPerTab = 4;
constexpr int fittingSteps = 7;
/// In ems. A box made from a measured size must still hold its text after rounding.
constexpr float slack = 0.01f;

// Takes in all control characters, tab and line break among them. A no-break space (0xA0) lies
// above and counts as part of a word.
bool IsSpace(char32_t code) {
    return code <= ' ';
}

/// Where a word too long for its line breaks best: between a small and a capital letter ("CrossPromo|MoreGames") or
/// after a separator ("a,|b").
bool IsJoint(char32_t before, char32_t after) {
    if (before >= 'a' && before <= 'z' && after >= 'A' && after <= 'Z') return true;
    return std::u32string_view(U"_-/.,:;").find(before) != std::u32string_view::npos;
}

// Such characters still get a glyph entry, of no width, so that indices keep matching the
// characters.
bool IsInvisible(char32_t code) {
    return code < ' ' || (code >= 0x200B && code <= 0x200F) || code == 0xFE0F || code == 0xFEFF;
}

Font FontFor(const StyledCharacter& character, const TextStyle& style) {
    if (character.icon) return Font::Icons;
    const bool hasBoldFace = style.font == Font::Body || style.font == Font::BodySemibold;
    return hasBoldFace && (character.bold || style.bold) ? Font::BodyBold : style.font;
}

/// The enumerators of both alignments run from the start through the middle to the end.
template <class Alignment>
float ShareOf(Alignment alignment) {
    // 0, 0.5 or 1: the share of the free room that goes before the text.
    return static_cast<float>(alignment) / 2;
}

}  // namespace

void TextLayout::Set(std::string_view newText, const TextStyle& newStyle, Vec2 newBox) {
    // `lines` is empty only before the first layout, which must run even if the arguments equal
    // the defaults.
    if (!lines.empty() && newText == text && newStyle == style && newBox == box) return;
    text = newText;
    style = newStyle;
    box = newBox;
    if (style.rich) {
        ParseRichText(text, style.size, characters);
    } else {
        ParsePlainText(text, characters);
    }
    // The full size is tried first, and the search runs only if that fails. Cutting comes after
    // it, so it works at the size that was found.
    if (!Flow(style.size) && style.fit) ShrinkToFit();
    if (style.ellipsis) CutToBox();
    Place();
}

void TextLayout::Shape() {
    glyphs.clear();
    for (const StyledCharacter& character : characters) {
        const Glyph& glyph =
            Fonts::GlyphOf(FontFor(character, style), IsInvisible(character.code) ? ' ' : character.code);
        const float size = fontSize * character.scale;
        // A tab is invisible too, so it must be tested first; it gets the glyph of a space at four
        // times the advance.
        const float widths = character.code == '\t' ? spacesPerTab : IsInvisible(character.code) ? 0 : 1;
        // Kerning goes into the advance of the glyph before, so summing advances is enough to
        // measure a line or place a caret.
        if (!glyphs.empty()) glyphs.back().advance += Fonts::Kerning(*glyphs.back().glyph, glyph) * size;
        glyphs.push_back(
            {.glyph = &glyph,
             .size = size,
             .advance = (glyph.advance + style.letterSpacing) * size * widths,
             .thickened = (character.bold || style.bold) && glyph.font != Font::BodyBold && !character.icon,
             .italic = (character.italic || style.italic) && !character.icon,
             .strike = character.strike,
             .color = character.color});
    }
}

// Breaks lines greedily. With room for four equal characters, "ab cd" overflows at "d" (i = 4)
// while `wordStart` is 3: the line becomes 0 to 3 and the scan resumes at "c".
bool TextLayout::Flow(float size) {
    fontSize = size;
    Shape();
    lines.clear();
    const float room = box.x + slack * size;
    const int count = static_cast<int>(glyphs.size());
    bool wholeWords = true;
    int begin = 0;
    int wordStart = 0;
    float width = 0;
    for (int i = 0; i < count; ++i) {
        const char32_t code = characters[i].code;
        width += glyphs[i].advance;
        if (IsSpace(code)) wordStart = i + 1;
        // Blanks may hang over the edge. `i > begin` gives each line at least one character,
        // without which a box narrower than a glyph would loop forever.
        const bool overflows = style.wrap && width > room && !IsSpace(code) && i > begin;
        if (code != '\n' && !overflows) continue;
        wholeWords = wholeWords && wordStart > begin;
        // A line break has just moved `wordStart` past itself, so it ends up as the last character
        // of its own line.
        int end = wordStart > begin ? wordStart : i;
        if (wordStart <= begin) {
            // One word fills the line: look back for the last joint, and failing that break right
            // before the character that overflows.
            for (int joint = i; joint > begin + 1; --joint) {
                if (!IsJoint(characters[joint - 1].code, characters[joint].code)) continue;
                end = joint;
                break;
            }
        }
        lines.push_back(MeasureLine(begin, end));
        begin = end;
        width = 0;
        // The loop's increment then lands on `begin`, and the carried part is measured again.
        i = end - 1;
    }
    // Added even when empty, so `lines` has an entry for empty text and after a final line break.
    lines.push_back(MeasureLine(begin, count));
    MeasureExtent();
    return wholeWords && extent.x <= room && extent.y <= box.y + slack * size;
}

TextLayout::Line TextLayout::MeasureLine(int begin, int end) const {
    // An empty line has no glyph to take its height from, so it uses the font size.
    Line line{.begin = begin, .end = end, .size = begin == end ? fontSize : 0};
    // Blanks at which a line wraps take no room.
    const bool wraps = end < static_cast<int>(glyphs.size());
    float pen = 0;
    for (int i = begin; i < end; ++i) {
        pen += glyphs[i].advance;
        if (!wraps || !IsSpace(characters[i].code)) line.width = pen;
        line.size = std::max(line.size, glyphs[i].size);
    }
    line.height = line.size * lineHeight * style.lineSpacing;
    return line;
}

void TextLayout::MeasureExtent() {
    extent = {};
    for (const Line& line : lines) extent = {std::max(extent.x, line.width), extent.y + line.height};
}

// Bisects between a size taken as fitting and one known to be too large. Seven halvings leave
// 1/128 of the gap: from 16 to 32, that is 0.125. The lower bound itself is never tested, so the
// text may still overflow there.
void TextLayout::ShrinkToFit() {
    float fits = std::min(std::max(style.minSize, style.size / 20), style.size);
    float tooLarge = style.size;
    for (int step = 0; step < fittingSteps; ++step) {
        const float size = (fits + tooLarge) / 2;
        (Flow(size) ? fits : tooLarge) = size;
    }
    // The last size tried may have been too large, so the lines are made again at the one that
    // fits.
    Flow(fits);
}

void TextLayout::CutToBox() {
    const Vec2 room = box + slack * fontSize;
    if (extent.x <= room.x && extent.y <= room.y) return;
    std::vector<StyledCharacter> kept;
    float height = 0;
    for (const Line& line : lines) {
        height += line.height;
        const bool isLastToFit = &line != &lines.back() && height + (&line + 1)->height > room.y;
        if (!isLastToFit && line.width <= room.x) {
            kept.insert(kept.end(), characters.begin() + line.begin, characters.begin() + line.end);
            continue;
        }
        // The mark copies the look of the line's last character, such as its colour and scale.
        StyledCharacter mark = line.begin < line.end ? characters[line.end - 1] : StyledCharacter{};
        mark.code = U'…';
        mark.icon = false;
        // Starts with the mark's own width, so the characters kept leave room for it.
        float width = (Fonts::GlyphOf(FontFor(mark, style), mark.code).advance + style.letterSpacing) * line.size;
        int end = line.begin;
        while (end < line.end && (width += glyphs[end].advance) <= box.x) ++end;
        while (end > line.begin && IsSpace(characters[end - 1].code)) --end;
        // A shortened line must not slip back onto the one before it.
        if (!kept.empty() && kept.back().code != '\n') kept.push_back({.code = '\n', .scale = kept.back().scale});
        kept.insert(kept.end(), characters.begin() + line.begin, characters.begin() + end);
        kept.push_back(mark);
        if (isLastToFit) break;
        // The cut took the line's own break with it, so the next line needs a new one.
        if (&line != &lines.back()) kept.push_back({.code = '\n', .scale = mark.scale});
    }
    // From here on, indices count the shortened text, not the one passed to `Set`.
    characters = std::move(kept);
    Flow(fontSize);
}

void TextLayout::Place() {
    const Vec2 frame{std::isfinite(box.x) ? box.x : extent.x, std::isfinite(box.y) ? box.y : extent.y};
    // The top of the text: a frame of 100 with 40 of text in the middle starts at 70.
    float y = frame.y - (frame.y - extent.y) * ShareOf(style.verticalAlign);
    for (Line& line : lines) {
        y -= line.height;
        line.origin = {(frame.x - line.width) * ShareOf(style.align), y};
        // Puts the baseline where capitals sit centred: at size 32 in a line of 40 they are 22.72
        // high, so it lies 8.64 above the line's bottom.
        Vec2 pen{line.origin.x, y + (line.height - line.size * capitalHeight) / 2};
        for (int i = line.begin; i < line.end; ++i) {
            glyphs[i].pen = pen;
            pen.x += glyphs[i].advance;
        }
    }
}

Rect TextLayout::CaretAt(int index) const {
    if (lines.empty()) return {};
    // An index equal to a line's end belongs to the start of the next line.
    const auto found = std::ranges::find_if(lines, [&](const Line& line) { return index < line.end; });
    const Line& line = found != lines.end() ? *found : lines.back();
    Vec2 foot = line.origin;
    for (int i = line.begin; i < std::min(index, line.end); ++i) foot.x += glyphs[i].advance;
    return {foot, foot + Vec2(0, line.height)};
}

int TextLayout::IndexAt(Vec2 point) const {
    if (lines.empty()) return 0;
    // Lines run downwards, so the first whose bottom is not above the point holds it. Points above
    // the text get the first line, those below it the last.
    const auto found = std::ranges::find_if(lines, [&](const Line& line) { return point.y >= line.origin.y; });
    const Line& line = found != lines.end() ? *found : lines.back();
    // The position after a wrapped line's last character would show as the start of the next line,
    // so it is left out.
    const int last = &line == &lines.back() ? line.end : line.end - 1;
    int index = line.begin;
    while (index < last && point.x > glyphs[index].pen.x + glyphs[index].advance / 2) ++index;
    return index;
}

Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    // Shared by all calls: repeating the last measurement costs no layout, but two threads must
    // not measure at once.
    static TextLayout layout;
    TextStyle natural = style;
    natural.fit = natural.ellipsis = false;
    layout.Set(text, natural, {maxWidth, infinity});
    return layout.Size();
}

}  // namespace sw
