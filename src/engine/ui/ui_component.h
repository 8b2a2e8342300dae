#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace sw {

class CanvasTree;
class UiRect;

/// Distances from the four sides. As text: "all", "vertical horizontal" or "top right bottom left".
struct Insets {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;

    Vec2 Total() const { return {left + right, top + bottom}; }
    Rect Shrink(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
    bool operator==(const Insets&) const = default;
};

template <>
struct TextForm<Insets> {
    static std::string Write(const Insets& insets);
    static Insets Read(std::string_view text);
};

/// The base of the components that make up a canvas.
class UiComponent : public Component {
public:
    static void Describe(TypeBuilder<UiComponent>& type);

    /// The object's rectangle, which is added if it has none.
    UiRect& GetRect() const;
    /// Has the canvas laid out again before it is next drawn or asked about.
    void InvalidateLayout();

protected:
    /// Describes a field that layout depends on.
    template <class Class, class Value>
    static void LayoutField(TypeBuilder<Class>& type, std::string name, Value Class::* member) {
        type.Property(
            std::move(name), [member](Class& self) { return self.*member; },
            [member](Class& self, Value value) { self.SetLayoutValue(self.*member, value); });
    }

    template <class Value>
    void SetLayoutValue(Value& field, const Value& value) {
        if (field == value) return;
        field = value;
        InvalidateLayout();
    }

private:
    friend class CanvasTree;

    Ref<CanvasTree> memberOf;
};

}  // namespace sw
