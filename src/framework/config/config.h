#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/type.h"
#include "framework/config/property_tree.h"

namespace sw::Halvex {

/// The root of the configuration. It hands out nodes: objects read from one subtree, shared by all their readers for
/// as long as one holds them, and changed in place by a patch.
class Config final : public PropertyTree {
public:
    Config() = default;
    /// Shares the entries of `tree`.
    explicit Config(const PropertyTree& tree);

    /// A default node when the key is missing or its subtree is faulty. No patch ever reaches that one.
    template <class T>
    std::shared_ptr<T> GetConfigNode(std::string_view key) {
        return GetDeserializedPropertyTree<T>(key);
    }
    /// For a `JsonConfigNode`, whose key follows from its class. Any other is an error and gives null.
    template <class T>
    std::shared_ptr<T> GetConfigNode() {
        return GetConfigNode(TypeOf<T>()).template AsShared<T>();
    }
    static std::optional<std::string> GetConfigNodeKey(const Type& type);

    Instance GetDeserializedPropertyTree(const Type& type, std::string_view key);
    template <class T>
    std::shared_ptr<T> GetDeserializedPropertyTree(std::string_view key) {
        return GetDeserializedPropertyTree(TypeOf<T>(), key).template AsShared<T>();
    }
    /// A default node, after an error line, when the tree cannot be read as that class.
    Instance DeserializePropertyTree(PropertyTree& tree, const Type& type);
    template <class T>
    std::shared_ptr<T> DeserializePropertyTree(PropertyTree& tree) {
        return DeserializePropertyTree(tree, TypeOf<T>()).template AsShared<T>();
    }
    // The older names.
    Instance GetDeserializedContainer(const Type& type, std::string_view key);
    Instance DeserializeContainer(PropertyTree& tree, const Type& type);

    /// Later requests get new nodes, and patches no longer reach the old ones.
    void ClearWeakReferences();

    /// Also brings the patch to the nodes of the top-level keys that are still held.
    void Update(const PropertyTree& patch) override;
    void OnObjectChanged() override;

private:
    struct WeakNode {
        Instance Lock() const;

        std::weak_ptr<void> object;
        const Type* type = nullptr;
    };

    Instance GetConfigNode(const Type& type);
    Instance LiveNodeOf(const PropertyTree& tree) const;
    Instance Deserialize(PropertyTree& tree, const Type& type);
    Instance CreateDefaultConfigInstance(const Type& type, std::string_view key);

    // By lifetime, as a later tree may get a freed one's address.
    OrderedMap<Lifetime, WeakNode> deserializedObjectsReferences;
    std::map<std::string, WeakNode> defaultObjectsReferences;
};

}  // namespace sw::Halvex
