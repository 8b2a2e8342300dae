/*
 * Shows the scenes' objects as nested entries and turns component fields into sliders, toggles or
 * labels. AddObject makes an empty entry; opening it runs FillObject, which lists the components
 * and calls AddObject for the children, so the tree grows one level per opening. Controls take
 * their values when built and do not follow later changes, while edits go to the component through
 * FieldOf.
 */
#include "tester_panel/sections/basic_inspector_foldout.h"

#include "base/format.h"
#include "base/rounding.h"
#include "engine/scene/scene.h"
#include "tester_panel/shell/element_factory.h"

namespace sw::Halvex::TesterGUI {
namespace {

constexpr std::pair<float, float> defaultRange{0, 1};

/// A field of a component that may be destroyed while its control still shows.
struct FieldOf {
    template <class T>
    bool Is() const {
        return field.type->Info() == typeid(T);
    }

    template <class T>
    T Get() const {
        // Stays at T's zero value if the read hands over nothing. T must be the field's exact
        // type, which callers check with Is, as the pointer is cast unchecked.
        T value{};
        field.read(InstanceOf(component.Get()).address,
                   [&](const void* stored) { value = *static_cast<const T*>(stored); });
        return value;
    }

    template <class T>
    void Set(T value) const {
        // An edit after the component's destruction is dropped. The address is worked out at each
        // edit, not captured.
        if (component)
            field.edit(InstanceOf(component.Get()).address, [&](void* stored) { *static_cast<T*>(stored) = value; });
    }

    Ref<Component> component;
    const Field& field;
};

// Recurses through optionals, so a filled optional of a list with three elements reads "3 entries"
// and an empty one "null". Pointers and records show the type name of their target, not its
// contents.
std::string TextOf(const ValueType& type, const void* value) {
    if (type.IsScalar()) return type.ToText(value);
    switch (type.Kind()) {
        case ValueKind::Optional: return type.Size(value) > 0 ? TextOf(type.Element(), type.At(value, 0)) : "null";
        case ValueKind::List:
        case ValueKind::Map: return Format("{0} entries", type.Size(value));
        case ValueKind::Record:
        case ValueKind::Pointer:
        case ValueKind::Reference: return type.Target(value) ? type.Target(value).type->Name() : "null";
        default: return type.Name();
    }
}

void AddField(IElementFactory& factory, const FieldOf& target) {
    const Field& field = target.field;
    const std::pair<float, float> range = field.range.value_or(defaultRange);
    if (target.Is<float>()) {
        AddRangeSlider(factory, field.name, range, target.Get<float>(), [target](float value) { target.Set(value); });
    } else if (target.Is<int>()) {
        // The slider works in floats and the result is truncated: on a range of 1 to 5, 4.9 stores
        // 4, and 5 needs the far end.
        AddRangeSlider(factory, field.name, range, static_cast<float>(target.Get<int>()),
                       [target](float value) { target.Set(TruncateToInt(value)); });
    } else if (target.Is<bool>()) {
        AddToggle(factory, field.name, target.Get<bool>(), [target](bool value) { target.Set(value); });
    } else {
        field.read(InstanceOf(target.component.Get()).address, [&](const void* value) {
            AddLabel(factory, Format("{0}: {1}", field.name, TextOf(*field.type, value)))->SetRich(false);
        });
    }
}

void AddComponent(IElementFactory& components, const Ref<Component>& component) {
    const Type& type = component->GetType();
    IElementFactory& factory = AddSubFactory(components, "[" + type.Name() + "] (Component)");
    for (const Field* field : type.Fields()) {
        if (field->read) Guarded([&] { AddField(factory, {component, *field}); }, field->name);
    }
    for (const Action& action : type.Actions()) {
        // The button passes no arguments, so actions that take parameters are left out.
        if (!action.parameters.empty()) continue;
        AddButton(factory, action.name, WhileAlive(component, [component, &action] {
                      action.invoke(InstanceOf(component.Get()).address, nullptr);
                  }));
    }
}

void AddObject(IElementFactory& parent, std::string_view prefix, const Ref<SceneObject>& object);

void FillObject(IElementFactory& factory, const Ref<SceneObject>& object) {
    AddToggle(factory, "Active:", object->IsActiveSelf(),
              WhileAlive(object, [object](bool active) { object->SetActive(active); }));
    IElementFactory& components =
        AddSubFactory(factory, Format("[Components on {0} ({1})]", object->name, object->Components().size()));
    // Loops over a copy, so the loop stays valid if the component list changes while controls are
    // built.
    for (const Ref<Component>& component : std::vector(object->Components())) AddComponent(components, component);
    if (!object->Children().empty()) AddLabel(factory, "Children:");
    for (const Ref<SceneObject>& child : object->Children()) AddObject(factory, "- ", child);
}

// A scene can be large, so an entry is filled only when it is first opened.
void AddObject(IElementFactory& parent, std::string_view prefix, const Ref<SceneObject>& object) {
    IElementFactory& entry =
        AddSubFactory(parent, Format("{0}{1} ({2})", prefix, object->name, object->Children().size()));
    entry.Foldout()->changed.Subscribe(&entry, [&entry, object](const Doc::Change<bool>& change) {
        // Filling adds at least the Active toggle, so a non-empty entry counts as filled, and
        // reopening it does not add the controls twice. An object destroyed before the first
        // opening leaves the entry empty.
        if (change.value && object && entry.Content()->ChildCount() == 0) FillObject(entry, object);
    });
}

}  // namespace

void BasicInspectorFoldout::Describe(TypeBuilder<BasicInspectorFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
    DefaultVisibilityAttribute(false).ApplyTo(type);
}

void BasicInspectorFoldout::FillContent(IElementFactory& factory) {
    const std::vector<Ref<Scene>> scenes = Scenes::All();
    for (const Ref<Scene>& scene : scenes) {
        // A single scene gets no level of its own; with two or more, each has a sub-section under
        // its name.
        IElementFactory& list = scenes.size() == 1 ? factory : AddSubFactory(factory, scene->Name());
        for (const Ref<SceneObject>& root : scene->Roots()) AddObject(list, "", root);
    }
}

}  // namespace sw::Halvex::TesterGUI
