/*
 * Turns the text of a scene-file reference into the object or component that it points to.
 * `Follow` reads the text and gives a `Referent`, the object plus the class the text names; the
 * two public functions then pick the component from it. The first name of a path is searched in
 * widening circles around `scope`, and later names only below the object reached so far. A class
 * without a path is first looked up in `ComponentIndex`, and the slower walk of the tree runs only
 * if that gives no single answer.
 */
#include "engine/assets/reference.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/text.h"
#include "base/type_registry.h"
#include "engine/assets/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/component_index.h"

namespace sw {
namespace {

using Test = FunctionRef<bool(const SceneObject&)>;

struct Referent {
    SceneObject* object;
    /// The class that the text names, if any.
    const Type* type;
};

// Takes the first match in the order of `Components()`, so of two components of a class the
// earlier one counts.
Component* ComponentOf(const SceneObject& object, const Type& type) {
    for (const Ref<Component>& component : object.Components()) {
        if (component->GetType().Is(type)) return component.Get();
    }
    return nullptr;
}

// Leaves out the subtree of `searched`, which the caller has already been through. Nothing below a
// match is visited, so a match hides those inside it.
void Collect(SceneObject& object, const SceneObject* searched, Test isWanted, std::vector<SceneObject*>& found) {
    if (&object == searched) return;
    if (isWanted(object)) return found.push_back(&object);
    for (const Ref<SceneObject>& child : object.Children()) Collect(*child, searched, isWanted, found);
}

// Looks inside `from`, then inside each ancestor in turn if `widens`, and takes the first circle that has a match.
SceneObject& Nearest(SceneObject& from, bool widens, std::string_view what, Test isWanted) {
    std::vector<SceneObject*> found;
    const SceneObject* searched = nullptr;
    // Without `widens` the loop runs once. With it, the search climbs a parent at a time and stops
    // at the first circle that finds something, so a near match beats a farther one of the same
    // name.
    for (SceneObject* at = &from; at && found.empty(); at = widens ? at->Parent().Get() : nullptr) {
        Collect(*at, searched, isWanted, found);
        searched = at;
    }
    if (found.empty()) throw FormatError(fmt::format("There is no '{}' here.", what));
    if (found.size() > 1) {
        throw FormatError(fmt::format("'{}' could be {} or {}.", what, found[0]->Path(), found[1]->Path()));
    }
    return *found[0];
}

// What `Nearest` finds by class, from the components of that class instead of a walk: each one's object lies in the
// circle of the first of `from`'s ancestors above it, and is hidden when an object between them has one too, as the
// walk does not go below a match. Null when the walk would find none or several, so that the walk reports it.
SceneObject* NearestOfKind(SceneObject& from, const Type& type) {
    std::vector<const SceneObject*> circles;
    for (const SceneObject* at = &from; at; at = at->Parent().Get()) circles.push_back(at);
    SceneObject* nearest = nullptr;
    // One past the last circle, meaning that nothing is found yet. An object outside the tree of
    // `from` keeps that number as well and so can neither win nor tie.
    std::size_t nearestCircle = circles.size();
    bool isTied = false;
    ComponentIndex::Visit(type, [&](Component& component) {
        SceneObject& object = component.Object();
        // An object with two such components counts once, not as a tie with itself. A component
        // that its object does not list is passed over, since the walk would not see it either.
        if (&object == nearest || std::ranges::find(object.Components(), &component) == object.Components().end()) {
            return;
        }
        std::size_t circle = circles.size();
        for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
            if (at != &object && ComponentOf(*at, type)) return;
            if (const auto found = std::ranges::find(circles, at); found != circles.end()) {
                circle = found - circles.begin();
                break;
            }
        }
        // Circle 0 is `from`, 1 its parent, and so on. With matches in circles 2, 2 and 1, the
        // second sets the tie and the third clears it and wins.
        if (circle < nearestCircle) {
            nearest = &object;
            nearestCircle = circle;
            isTied = false;
        } else if (circle == nearestCircle && circle < circles.size()) {
            isTied = true;
        }
    });
    return isTied ? nullptr : nearest;
}

SceneObject& Step(SceneObject& from, std::string_view name, bool isFirst) {
    if (name == "..") return *from.Parent();
    // After the first name, a direct child goes before a deeper object of the same name.
    if (const auto child = from.FindChild(name); child && !isFirst) return *child;
    return Nearest(from, isFirst, name, [&](const SceneObject& object) { return object.name == name; });
}

Referent Follow(std::string_view text, SceneObject* scope) {
    constexpr std::string_view templatePrefix = "template:";
    if (text.starts_with(templatePrefix)) {
        return {Resources::LoadTemplate(std::string(text.substr(templatePrefix.size()))).Get(), nullptr};
    }
    if (!text.starts_with('@')) throw FormatError(fmt::format("'{}' must begin with '@' or 'template:'.", text));
    if (!scope) throw FormatError("An asset cannot refer to an object of a scene.");

    // "@Door/Handle:Button" gives the path "Door/Handle" and the class "Button". Without a colon
    // `substr` keeps the whole text and `type` stays null.
    const std::size_t colon = text.find(':');
    const std::string_view path = text.substr(0, colon).substr(1);
    const Type* type =
        colon == std::string_view::npos ? nullptr : &TypeRegistry::Global().Resolve(text.substr(colon + 1));
    // "@" alone is the scope itself, and "@:Button" the nearest object that has a Button.
    if (path.empty()) {
        if (!type) return {scope, nullptr};
        if (SceneObject* found = NearestOfKind(*scope, *type)) return {found, type};
        return {&Nearest(*scope, true, type->Name(), [&](const SceneObject& at) { return ComponentOf(at, *type); }),
                type};
    }
    for (bool isFirst = true; const auto& name : Split(path, "/"))
        scope = &Step(*scope, name, std::exchange(isFirst, false));
    return {scope, type};
}

Instance RequireComponent(const SceneObject& object, const Type& type) {
    const Component* component = ComponentOf(object, type);
    if (!component) throw FormatError(fmt::format("'{}' has no {}.", object.name, type.Name()));
    return InstanceOf(component);
}

}  // namespace

Instance ResolveReference(std::string_view text, SceneObject* scope, const Type& wanted) {
    const auto [object, named] = Follow(text, scope);
    if (wanted.Is<SceneObject>()) return InstanceOf(object);
    // A class in the text goes before `wanted`.
    return RequireComponent(*object, named ? *named : wanted);
}

Instance ResolveActionOwner(std::string_view text, SceneObject* scope, std::string_view action) {
    const auto [object, named] = Follow(text, scope);
    if (named) return RequireComponent(*object, *named);

    const auto hasAction = [action](const Type& type) {
        return std::ranges::find(type.Actions(), action, &Action::name) != type.Actions().end();
    };
    const Component* owner = nullptr;
    for (const Ref<Component>& component : object->Components()) {
        if (!hasAction(component->GetType())) continue;
        // The loop goes on after a hit, because a second component with the action makes the text
        // ambiguous. The object's own action is considered only when no component has it.
        if (owner)
            throw FormatError(fmt::format("Several components of '{}' have '{}': add ':Class'.", object->name, action));
        owner = component.Get();
    }
    if (owner) return InstanceOf(owner);
    if (hasAction(TypeOf<SceneObject>())) return InstanceOf(object);
    throw FormatError(fmt::format("No component of '{}' has the action '{}'.", object->name, action));
}

}  // namespace sw
