/*
 * Keeps one table of the style properties, ForEachProperty, and builds overlaying, inheriting,
 * comparing and reading from attributes on top of it. Each operation passes a visitor that sees a
 * property's name, its traits and that property in each of the given styles.
 */
#include "engine/ui/document/style.h"

#include "base/parse.h"
#include "base/value_types.h"
#include "engine/assets/xml.h"

namespace sw::Doc {
namespace {

// Bits to be joined with |. paintOnly is the absence of both others, so it cannot be tested with
// &.
enum Trait { paintOnly = 0, movesBoxes = 1, inherited = 2 };

/// Calls `visit(name, traits, property of each style...)`.
template <class Visit, class... Styles>
void ForEachProperty(Visit visit, Styles&... styles) {
    // The pack expands to the same property of each style, so a visitor of two styles gets own and
    // theirs side by side. A property missing from this list would be neither overlaid, inherited,
    // compared nor read.
    visit("display", movesBoxes, styles.display...);
    visit("position", movesBoxes, styles.position...);
    visit("left", movesBoxes, styles.left...);
    visit("top", movesBoxes, styles.top...);
    visit("right", movesBoxes, styles.right...);
    visit("bottom", movesBoxes, styles.bottom...);
    visit("width", movesBoxes, styles.width...);
    visit("height", movesBoxes, styles.height...);
    visit("minWidth", movesBoxes, styles.minWidth...);
    visit("minHeight", movesBoxes, styles.minHeight...);
    visit("maxWidth", movesBoxes, styles.maxWidth...);
    visit("maxHeight", movesBoxes, styles.maxHeight...);
    visit("marginLeft", movesBoxes, styles.margin.left...);
    visit("marginTop", movesBoxes, styles.margin.top...);
    visit("marginRight", movesBoxes, styles.margin.right...);
    visit("marginBottom", movesBoxes, styles.margin.bottom...);
    visit("paddingLeft", movesBoxes, styles.padding.left...);
    visit("paddingTop", movesBoxes, styles.padding.top...);
    visit("paddingRight", movesBoxes, styles.padding.right...);
    visit("paddingBottom", movesBoxes, styles.padding.bottom...);
    visit("flexDirection", movesBoxes, styles.flexDirection...);
    visit("flexWrap", movesBoxes, styles.flexWrap...);
    visit("flexGrow", movesBoxes, styles.flexGrow...);
    visit("flexShrink", movesBoxes, styles.flexShrink...);
    visit("justify", movesBoxes, styles.justify...);
    visit("alignItems", movesBoxes, styles.alignItems...);
    visit("alignSelf", movesBoxes, styles.alignSelf...);
    visit("overflow", movesBoxes, styles.overflow...);
    visit("borderWidth", movesBoxes, styles.borderWidth...);
    visit("borderColor", paintOnly, styles.borderColor...);
    visit("borderRadius", paintOnly, styles.borderRadius...);
    visit("backgroundColor", paintOnly, styles.backgroundColor...);
    visit("backgroundImage", paintOnly, styles.backgroundImage...);
    visit("opacity", paintOnly, styles.opacity...);
    visit("scale", paintOnly, styles.scale...);
    visit("visible", paintOnly, styles.visible...);
    visit("color", inherited, styles.color...);
    visit("textAlign", inherited, styles.textAlign...);
    visit("italic", inherited, styles.italic...);
    // From here on the properties are inherited and also change the size of text, so they carry
    // both bits.
    visit("font", inherited | movesBoxes, styles.font...);
    visit("fontSize", inherited | movesBoxes, styles.fontSize...);
    visit("bold", inherited | movesBoxes, styles.bold...);
    visit("wrap", inherited | movesBoxes, styles.wrap...);
}

// "auto" gives the automatic length, "50%" gives 50 percent and "12" gives 12 pixels.
Length ParseLength(std::string_view text) {
    if (text == "auto") return {};
    if (text.ends_with('%')) return Length::Percent(ParseFloat(text.substr(0, text.size() - 1)));
    return ParseFloat(text);
}

template <class T>
T ValueIn(const XmlAttribute& attribute) {
    if constexpr (std::same_as<T, Length>) {
        return ParseLength(attribute.value);
    } else if constexpr (std::same_as<T, std::shared_ptr<const Texture>>) {
        // A texture has no text form here, so backgroundImage in an attribute is an error rather
        // than an unknown name.
        throw FormatError("Only code can set a picture.");
    } else {
        T value{};
        ValueTypeOf<T>().FromText(&value, attribute.value);
        return value;
    }
}

/// "margin" and "padding" name all four of their sides.
bool Names(std::string_view attribute, std::string_view property) {
    // The prefix test is limited to these two words: "margin" reaches "marginLeft", but "flex"
    // does not reach "flexGrow".
    return attribute == property ||
           ((attribute == "margin" || attribute == "padding") && property.starts_with(attribute));
}

}  // namespace

void Style::Overlay(const Style& other) {
    ForEachProperty(
        [](const char*, int, auto& own, const auto& theirs) {
            // Assigning one Property to another copies its set flag too, so the value goes on to
            // override in later overlays.
            if (theirs.IsSet()) own = theirs;
        },
        *this, other);
}

void Style::Inherit(const Style& parent) {
    ForEachProperty(
        [](const char*, int traits, auto& own, const auto& theirs) {
            // Copies whether or not the parent's value is set, and replaces what was there. It
            // therefore has to come before any overlay whose text properties are meant to win.
            if (traits & inherited) own = theirs;
        },
        *this, parent);
}

bool Style::LaysOutLike(const Style& other) const {
    bool alike = true;
    ForEachProperty(
        [&](const char*, int traits, const auto& own, const auto& theirs) {
            // The set flag counts as well as the value: an unset alignSelf reads as Start but
            // means the parent's alignItems, which differs from Start being assigned.
            if ((traits & movesBoxes) && (*own != *theirs || own.IsSet() != theirs.IsSet())) alike = false;
        },
        *this, other);
    return alike;
}

bool Style::Read(const XmlAttribute& attribute) {
    bool isKnown = false;
    // Goes on after a match, because "margin" and "padding" each fill four properties. Attributes
    // read later replace earlier ones: marginLeft="4" followed by margin="10" leaves 10 on the
    // left.
    ForEachProperty(
        [&]<class T>(const char* name, int, Property<T>& property) {
            if (!Names(attribute.name, name)) return;
            // T comes from the property visited, and so chooses how the text is parsed. The
            // assignment also marks the property as set, even for "auto".
            property = attribute.Locate([&] { return ValueIn<T>(attribute); }, attribute.name);
            isKnown = true;
        },
        *this);
    return isKnown;
}

}  // namespace sw::Doc
