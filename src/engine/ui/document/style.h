#pragma once

#include <memory>

#include "base/enum.h"
#include "base/geometry.h"
#include "engine/render/text.h"

namespace sw {
class Texture;
struct XmlAttribute;
}  // namespace sw

namespace sw::Doc {

/// A plain number is in the panel's pixels. The default is automatic: the layout decides.
struct Length {
    enum class Unit { Auto, Pixels, Percent };

    constexpr Length() = default;
    constexpr Length(float pixels) : value(pixels), unit(Unit::Pixels) {}
    /// Of the parent's inner size.
    static constexpr Length Percent(float percent) {
        Length length(percent);
        length.unit = Unit::Percent;
        return length;
    }
    bool operator==(const Length&) const = default;

    float value = 0;
    Unit unit = Unit::Auto;
};

enum class Display { Flex, None };
SW_DESCRIBE_ENUM(Display, Flex, None)

enum class Position { Relative, Absolute };
SW_DESCRIBE_ENUM(Position, Relative, Absolute)

enum class FlexDirection { Column, Row, RowReverse };
SW_DESCRIBE_ENUM(FlexDirection, Column, Row, RowReverse)

enum class Justify { Start, Center, End, SpaceBetween };
SW_DESCRIBE_ENUM(Justify, Start, Center, End, SpaceBetween)

enum class Align { Start, Center, End, Stretch };
SW_DESCRIBE_ENUM(Align, Start, Center, End, Stretch)

enum class Overflow { Visible, Hidden };
SW_DESCRIBE_ENUM(Overflow, Visible, Hidden)

/// One value of a style. It reads as its default until it is assigned, and only then overrides other styles.
template <class T>
class Property {
public:
    explicit Property(T fallback = {}) : value(std::move(fallback)) {}

    Property& operator=(T newValue) {
        value = std::move(newValue);
        isSet = true;
        return *this;
    }
    /// Leaves the matter to the style sheets again.
    void Unset() { isSet = false; }
    bool IsSet() const { return isSet; }

    operator const T&() const { return value; }
    const T& operator*() const { return value; }
    const T* operator->() const { return &value; }

private:
    T value;
    bool isSet = false;
};

template <class T>
struct Sides {
    Sides& operator=(T all) {
        left = top = right = bottom = all;
        return *this;
    }

    Property<T> left, top, right, bottom;
};

/// How an element is placed and looks (docs/document-ui.md). Sizes include padding and border.
struct Style {
    /// Takes over what `other` sets.
    void Overlay(const Style& other);
    /// Takes over the properties of text.
    void Inherit(const Style& parent);
    bool LaysOutLike(const Style& other) const;
    /// False when the attribute names no property. Throws `XmlError` for a bad value.
    bool Read(const XmlAttribute& attribute);

    Property<Display> display;
    Property<Position> position;
    /// Only for an absolute position; measured from inside the parent's border.
    Property<Length> left, top, right, bottom;
    Property<Length> width, height, minWidth, minHeight, maxWidth, maxHeight;
    /// A percentage is of the width on all four sides.
    Sides<Length> margin;
    Sides<float> padding;

    Property<FlexDirection> flexDirection;
    /// Rows only.
    Property<bool> flexWrap;
    Property<float> flexGrow;
    Property<float> flexShrink{1};
    Property<Justify> justify;
    Property<Align> alignItems{Align::Stretch};
    /// When unset, the parent's `alignItems`.
    Property<Align> alignSelf;

    Property<Overflow> overflow;
    Property<Color> backgroundColor{Colors::clear};
    Property<std::shared_ptr<const Texture>> backgroundImage;
    Property<float> borderWidth;
    Property<Color> borderColor{Colors::clear};
    Property<float> borderRadius;
    Property<float> opacity{1};
    /// About the centre; the layout does not see it.
    Property<float> scale{1};
    /// An invisible element keeps its room, and hides its children too.
    Property<bool> visible{true};

    // Children inherit these.
    Property<Color> color;
    Property<Font> font{Font::Body};
    Property<float> fontSize{12};
    Property<bool> bold;
    Property<bool> italic;
    Property<bool> wrap{true};
    Property<TextAlign> textAlign;
};

}  // namespace sw::Doc
