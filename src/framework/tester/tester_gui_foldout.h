#pragma once

#include <string>

#include "base/type.h"

namespace sw::Halvex {

class IElementFactory;

/// A section of the tester panel. The panel makes one of every registered class whose `Describe` names this base.
class ITesterGUIFoldout {
public:
    virtual ~ITesterGUIFoldout() = default;

    virtual std::string Name() const = 0;
    /// Called each time the panel is shown, with a new factory: remove earlier subscriptions before adding them again.
    virtual void FillContent(IElementFactory& factory) = 0;
};

/// For a section that works while the panel is hidden too.
class IStartOnTesterGUIServiceInitialize {
public:
    virtual ~IStartOnTesterGUIServiceInitialize() = default;

    /// Right after the section is created.
    virtual void OnInitialize() = 0;
    /// When the panel's service stops.
    virtual void OnDeinitialize() = 0;
};

/// Whether a section shows when the panel's settings do not mention it. In the section's `Describe`:
/// `DefaultVisibilityAttribute(false).ApplyTo(type)`. Derived classes inherit it.
struct DefaultVisibilityAttribute {
    explicit DefaultVisibilityAttribute(bool enabled) : enabledByDefault(enabled) {}

    /// A class without the attribute is shown.
    static DefaultVisibilityAttribute Of(const Type& section) {
        const std::string* value = section.FindMark(mark);
        return DefaultVisibilityAttribute(!value || *value != hidden);
    }

    template <class Section>
    void ApplyTo(TypeBuilder<Section>& type) const {
        type.Mark(mark, enabledByDefault ? "shown" : hidden);
    }

    bool enabledByDefault;

private:
    static constexpr const char* mark = "DefaultVisibility";
    static constexpr const char* hidden = "hidden";
};

}  // namespace sw::Halvex
