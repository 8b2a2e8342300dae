/*
 * Turns subtrees of the configuration into typed nodes and keeps track of them through weak
 * references. A request first looks for a live node of the subtree, then deserializes one, and
 * falls back to a default instance when the key is missing or reading fails. Update merges a patch
 * into the trees and then carries the same changes into the nodes that are still held, so readers
 * keep their pointers.
 */
#include "framework/config/config.h"

#include "base/class_name.h"
#include "framework/config/config_node.h"
#include "framework/config/update_contents.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {

Instance Config::WeakNode::Lock() const {
    std::shared_ptr<void> alive = object.lock();
    // The braces evaluate from left to right, so the pointer is read before alive is moved from.
    // Once the object is gone, the pointer is null.
    return {alive.get(), type, std::move(alive)};
}

Config::Config(const PropertyTree& tree) {
    properties = tree.Properties();
    propertyTrees = tree.PropertyTrees();
    hasSequentialLayout = tree.hasSequentialLayout;
}

std::optional<std::string> Config::GetConfigNodeKey(const Type& type) {
    return type.Is<JsonConfigNode>() ? std::optional(JsonConfigNode::GetConfigKey(type)) : std::nullopt;
}

Instance Config::GetConfigNode(const Type& type) {
    if (const auto key = GetConfigNodeKey(type)) return GetDeserializedPropertyTree(type, *key);
    Log::ErrorFormat(
        "Unable to retrieve config node key for config node of type '{0}'. Please provide config node explicitly for "
        "this type.",
        type.FullName());
    return {};
}

Instance Config::GetDeserializedPropertyTree(const Type& type, std::string_view key) {
    if (const Tree tree = GetPropertyTree(key)) {
        // An error is logged and not thrown on, so a faulty subtree ends in the same default node
        // as a missing one.
        try {
            return Deserialize(*tree, type);
        } catch (const std::exception& error) {
            Log::ErrorFormat("Error while deserializing config for key {0}:\n{1}\n{2}\n{3}. Defaulting values", key,
                             ClassName(typeid(error)), error, type.FullName());
        }
    }
    return CreateDefaultConfigInstance(type, key);
}

Instance Config::DeserializePropertyTree(PropertyTree& tree, const Type& type) {
    try {
        return Deserialize(tree, type);
    } catch (const std::exception& error) {
        Log::ErrorFormat("Json deserialization exception.\n{0}", error);
        // An abstract class cannot be instantiated, so its type is not passed on.
        return ReflectionUtility::CreateInstance(type.IsAbstract() ? nullptr : &type);
    }
}

Instance Config::GetDeserializedContainer(const Type& type, std::string_view key) {
    return GetDeserializedPropertyTree(type, key);
}

Instance Config::DeserializeContainer(PropertyTree& tree, const Type& type) {
    return DeserializePropertyTree(tree, type);
}

Instance Config::LiveNodeOf(const PropertyTree& tree) const {
    const auto entry = deserializedObjectsReferences.find(tree.Life());
    return entry != deserializedObjectsReferences.end() ? entry->second.Lock() : Instance();
}

Instance Config::Deserialize(PropertyTree& tree, const Type& type) {
    if (const Instance live = LiveNodeOf(tree)) {
        // A node of a derived class also serves a request for its base. For an unrelated class the
        // error is logged and a new node is read. That node takes over the entry below, so patches
        // no longer reach the older one.
        if (live.type->Is(type)) return live;
        Log::ErrorFormat(
            "Requested property tree as type '{0}' is incompatible with instance cache (type '{1}'). This error might "
            "be caused because an incorrect type or property tree key was selected for getting a deserialized property "
            "tree from Config.",
            type.FullName(), live.type->FullName());
    }
    const Instance node =
        Serialization::Json::DeserializeFromPropertyTree(tree.shared_from_this(), type, {.keepsDeclaredValues = true});
    // Stored after reading succeeds, and weakly: the readers own the node, and the table does not
    // keep it alive.
    deserializedObjectsReferences[tree.Life()] = {node.owner, node.type};
    return node;
}

Instance Config::CreateDefaultConfigInstance(const Type& type, std::string_view key) {
    // Creates an empty entry for a new key, whose Lock finds nothing. The same happens after the
    // last holder lets go, and a fresh default is then made.
    WeakNode& entry = defaultObjectsReferences[std::string(key)];
    if (const Instance live = entry.Lock()) return live;
    Log::InfoFormat("Could not find property tree data under {0}. Defaulting values!", key);
    const Instance node = ReflectionUtility::CreateInstance(&type);
    entry = {node.owner, node.type};
    return node;
}

void Config::ClearWeakReferences() {
    deserializedObjectsReferences.clear();
}

void Config::Update(const PropertyTree& patch) {
    // The trees change first, so a node read from now on already has the patch. Nodes read earlier
    // get the changes in the loop.
    PropertyTree::Update(patch);
    for (const auto& [key, changes] : patch.PropertyTrees()) {
        const Tree own = GetPropertyTree(key);
        // Null when nobody holds a node for the key. Nothing needs doing then, as the next request
        // reads the updated tree.
        const Instance node = own ? LiveNodeOf(*own) : Instance();
        // One node that cannot take its changes must not keep them from the others.
        if (node) Guarded([&] { UpdateContents(node, changes); }, key);
    }
}

void Config::OnObjectChanged() {
    PropertyTree::OnObjectChanged();
    // The configuration is itself a tree and may have been read as one object. If that object is
    // still held, it is told of the change through whichever watcher interfaces it has.
    const Instance whole = LiveNodeOf(*this);
    if (auto* watcher = whole.As<IContainerUpdateWatcher>()) watcher->OwnerContainerUpdated();
    if (auto* watcher = whole.As<IPropertyTreeUpdateWatcher>()) watcher->OwnerPropertyTreeUpdated();
}

}  // namespace sw::Halvex
