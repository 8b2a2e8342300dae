#include "framework/config/property_tree.h"

#include <vector>

#include "framework/logging/log.h"
#include "framework/utility/exceptions.h"

namespace sw::Halvex {
namespace {

template <class Map>
Map::mapped_type FindIn(const Map& map, std::string_view key) {
    const auto entry = map.find(key);
    return entry != map.end() ? entry->second : nullptr;
}

struct Path {
    explicit Path(std::string_view key) {
        const std::size_t separator = key.find(PropertyTree::configTreeSeparatorChar);
        hasSteps = separator != std::string_view::npos;
        first = key.substr(0, separator);
        rest = key.substr(separator + 1);
    }

    bool hasSteps;
    std::string_view first;
    std::string_view rest;
};

}  // namespace

bool PropertyTree::ContainsKey(std::string_view key) const {
    return properties.contains(key) || propertyTrees.contains(key);
}

bool PropertyTree::ContainsPropertyKey(std::string_view key) const {
    return GetProperty(key) != nullptr;
}

bool PropertyTree::ContainsPropertyTreeKey(std::string_view key) const {
    return FindTree(key) != nullptr;
}

PropertyTree::Tree PropertyTree::FindTree(std::string_view key) const {
    const Path path(key);
    if (Tree own = FindIn(propertyTrees, key); own || !path.hasSteps) return own;
    const Tree child = FindIn(propertyTrees, path.first);
    return child ? child->FindTree(path.rest) : nullptr;
}

PropertyTree::Tree PropertyTree::GetPropertyTree(std::string_view key) const {
    Tree tree = FindTree(key);
    if (const Path path(key); !tree && path.hasSteps && !propertyTrees.contains(path.first)) {
        Log::WarningFormat("Requested path {0} cannot be resolved in property tree ", key);
    }
    return tree;
}

PropertyTree::Property PropertyTree::GetProperty(std::string_view key) const {
    const Path path(key);
    if (Property own = FindIn(properties, key); own || !path.hasSteps) return own;
    const Tree child = FindIn(propertyTrees, path.first);
    return child ? child->GetProperty(path.rest) : nullptr;
}

PropertyTree::Property PropertyTree::GetProperty(std::string_view key, std::string defaultValue) {
    if (Property existing = GetProperty(key)) return existing;
    const Path path(key);
    if (!path.hasSteps) return AddProperty(std::string(key), std::move(defaultValue));

    Tree child = FindIn(propertyTrees, path.first);
    if (!child) {
        child = std::make_shared<PropertyTree>();
        // A withdrawn patch leaves "null" where it had added a node.
        const Property leftover = FindIn(properties, path.first);
        if (leftover && leftover->Value() == "null") properties.erase(std::string(path.first));
        AddPropertyTree(std::string(path.first), child);
    }
    return child->GetProperty(path.rest, std::move(defaultValue));
}

PropertyTree::Property PropertyTree::AddProperty(std::string key, std::string value) {
    return AddProperty(std::move(key), std::make_shared<TextProperty>(std::move(value)));
}

PropertyTree::Property PropertyTree::AddProperty(std::string key, Property property) {
    if (ContainsKey(key)) {
        Exceptions::Throw(
            ArgumentError(Format("A property with the same key '{0}' already exists in the property tree. Consider "
                                 "using AddOrUpdateProperty method if you want different behaviour.",
                                 key)));
    } else {
        properties.try_emplace(std::move(key), property);
        OnObjectChanged();
    }
    return property;
}

void PropertyTree::AddPropertyTree(std::string key, Tree tree) {
    if (ContainsKey(key)) {
        return Exceptions::Throw(
            ArgumentError(Format("A property tree with the same key '{0}' already exists in the property tree.", key)));
    }
    propertyTrees.try_emplace(std::move(key), std::move(tree));
    OnObjectChanged();
}

PropertyTree::Property PropertyTree::AddOrUpdateProperty(std::string key, std::string value) {
    const Property existing = GetProperty(key);
    if (!existing) return AddProperty(std::move(key), std::move(value));
    existing->SetValue(std::move(value));
    OnObjectChanged();
    return existing;
}

void PropertyTree::RemoveProperty(const std::string& key) {
    if (properties.erase(key)) OnObjectChanged();
}

void PropertyTree::RemovePropertyTree(const std::string& key) {
    if (propertyTrees.erase(key)) OnObjectChanged();
}

void PropertyTree::Update(const PropertyTree& patch) {
    for (const auto& [key, tree] : patch.propertyTrees) {
        if (const Tree own = FindTree(key)) {
            own->Update(*tree);
        } else {
            properties.erase(key);
            propertyTrees.try_emplace(key, tree);
        }
    }

    std::vector<std::pair<Property, std::string>> previousValues;
    for (const auto& [key, property] : patch.properties) {
        if (ContainsPropertyTreeKey(key) && property->Value() != "null") {
            Log::Warning("The change from PropertyTree to Property is not supported for values other than 'null'!");
        } else if (const Property own = GetProperty(key)) {
            std::string previous = own->Value();
            if (own->Update(property->Value())) previousValues.emplace_back(own, std::move(previous));
        } else {
            propertyTrees.erase(key);
            properties.try_emplace(key, property);
        }
    }

    for (const auto& [property, previous] : previousValues) property->SendUpdateEvent(previous);
    OnObjectChanged();
}

void PropertyTree::OnObjectChanged() {
    objectChanged.Raise();
}

void PropertyTree::Containers() const {
    throw NotSupportedError("Containers are no longer supported. Use property trees.");
}

}  // namespace sw::Halvex
