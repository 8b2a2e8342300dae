#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/event.h"
#include "base/ordered_map.h"
#include "framework/utility/smart_property.h"

namespace sw::Halvex {

using TextProperty = SmartProperty<std::string>;

/// A node of named texts and named child nodes, each kind in the order of insertion; a key names one or the other.
/// Look-ups take a key or a path "a/b/c" and give null for what is missing. Always held by `std::shared_ptr`.
class PropertyTree : public Tracked, public std::enable_shared_from_this<PropertyTree> {
public:
    using Property = std::shared_ptr<TextProperty>;
    using Tree = std::shared_ptr<PropertyTree>;
    static constexpr char configTreeSeparatorChar = '/';

    const OrderedMap<std::string, Property>& Properties() const { return properties; }
    const OrderedMap<std::string, Tree>& PropertyTrees() const { return propertyTrees; }

    /// Takes no path.
    bool ContainsKey(std::string_view key) const;
    bool ContainsPropertyKey(std::string_view key) const;
    bool ContainsPropertyTreeKey(std::string_view key) const;

    /// Warns when the first step of a path is missing.
    Tree GetPropertyTree(std::string_view key) const;
    Property GetProperty(std::string_view key) const;
    /// Creates what is missing on the way.
    Property GetProperty(std::string_view key, std::string defaultValue);

    /// Adding under a key that is taken goes to `Exceptions::Throw` and changes nothing.
    Property AddProperty(std::string key, std::string value);
    Property AddProperty(std::string key, Property property);
    void AddPropertyTree(std::string key, Tree tree);
    Property AddOrUpdateProperty(std::string key, std::string value);
    void RemoveProperty(const std::string& key);
    void RemovePropertyTree(const std::string& key);

    /// Merges `patch` in and adopts its entries, so it must not be applied again. Nothing is deleted, and only "null"
    /// can take a node's place. Changes are announced once this node is whole.
    virtual void Update(const PropertyTree& patch);
    virtual void OnObjectChanged();

    // An older vocabulary. Each throws `NotSupportedError`.
    [[noreturn]] void Containers() const;
    [[noreturn]] void AddContainer(std::string_view, Tree) const { Containers(); }
    [[noreturn]] void RemoveContainer(std::string_view) const { Containers(); }
    [[noreturn]] void GetContainer(std::string_view) const { Containers(); }
    [[noreturn]] void ContainsContainerKey(std::string_view) const { Containers(); }

    /// It stands for a JSON array, with the keys "0", "1" and so on.
    bool hasSequentialLayout = false;
    Event<> objectChanged;

protected:
    OrderedMap<std::string, Property> properties;
    OrderedMap<std::string, Tree> propertyTrees;

private:
    Tree FindTree(std::string_view key) const;
};

}  // namespace sw::Halvex
