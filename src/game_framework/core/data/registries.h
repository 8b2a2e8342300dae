#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game_framework/core/data/database.h"
#include "game_framework/core/data/definitions.h"
#include "game_framework/core/singletons.h"

// There is one registry for each kind of definition, whatever its concrete class. It saves under its object's name,
// so renaming the object loses the save.
namespace sw::KVT {

namespace internal {

inline constexpr std::string_view registryKey = "data";

template <class Handle>
Handle FindById(const std::vector<Handle>& list, std::string_view id) {
    const auto found = std::ranges::find_if(list, [id](const Handle& entry) { return entry && entry->type == id; });
    return found == list.end() ? Handle() : *found;
}

template <class Handle>
Json SerializeById(const std::vector<Handle>& list) {
    Json node = Json::object();
    for (const Handle& entry : list) {
        if (entry) node[entry->type] = entry->SerializeJSON();
    }
    return node;
}

/// A member that cannot be applied is reported, and the others are still restored.
template <class Handle>
void DeserializeById(const std::vector<Handle>& list, const Json& node, std::string_view store) {
    if (!node.is_object()) return;
    for (const auto& member : node.items()) {
        if (const Handle entry = FindById(list, member.key())) {
            Database::Restore(store, registryKey, [&] { entry->DeserializeJSON(member.value()); });
        }
    }
}

}  // namespace internal

template <class T>
class BaseScriptableDatabase : public SafeInstancedComponent<BaseScriptableDatabase<T>> {
public:
    static void Describe(TypeBuilder<BaseScriptableDatabase>& type) {
        type.template Base<Component>();
        type.Field("list", &BaseScriptableDatabase::list);
        type.Field("autoFillPaths", &BaseScriptableDatabase::autoFillPaths);
    }

    std::vector<std::shared_ptr<T>> list;
    /// For authoring tools only.
    std::vector<std::string> autoFillPaths{"Assets/"};
};

/// `T` is a `BaseScriptableType`.
template <class T>
class BaseScriptableTypeDatabase : public BaseScriptableDatabase<T>, public IJsonSerializable, public ISaveLoad {
public:
    /// The first definition with this id. Null when there is none, or no registry.
    static std::shared_ptr<T> Get(std::string_view id) {
        const auto registry = BaseScriptableDatabase<T>::Instance();
        return registry ? internal::FindById(registry->list, id) : nullptr;
    }

    /// A copy for a caller that keeps state in it. Throws `ArgumentError` for an unknown id.
    static std::shared_ptr<T> CreateInstance(std::string_view id) {
        std::shared_ptr<T> copy = CopyOf(id);
        static_cast<BaseScriptableType&>(*copy).OnInstanceInitialized();
        return copy;
    }

    std::shared_ptr<T> _Get(std::string_view id) const { return Get(id); }
    /// Unlike `CreateInstance`, leaves `OnInstanceInitialized` to the caller.
    std::shared_ptr<T> _CreateInstance(std::string_view id) const { return CopyOf(id); }

    Json SerializeJSON() const final { return internal::SerializeById(this->list); }
    void DeserializeJSON(const Json& node) final { internal::DeserializeById(this->list, node, this->Object().name); }
    void Save() final { Database::Write(this->Object().name, internal::registryKey, SerializeJSON()); }
    void Load() final {
        DeserializeJSON(Database::ReadOrReport<Json>(this->Object().name, internal::registryKey, "{}"));
    }

private:
    static std::shared_ptr<T> CopyOf(std::string_view id) {
        const std::shared_ptr<T> definition = Get(id);
        if (!definition) throw ArgumentError(Format("There is no {0} with the id \"{1}\".", TypeOf<T>().Name(), id));
        return CopyAsset(*definition);
    }
};

template <class T>
class BaseComponentDatabase : public SafeInstancedComponent<BaseComponentDatabase<T>> {
public:
    static void Describe(TypeBuilder<BaseComponentDatabase>& type) {
        type.template Base<Component>();
        type.Field("list", &BaseComponentDatabase::list);
    }

    std::vector<Ref<T>> list;
};

/// `T` is a `BaseComponentType`.
template <class T>
class BaseComponentTypeDatabase : public BaseComponentDatabase<T>, public IJsonSerializable, public ISaveLoad {
public:
    /// The first component with this id. Absent when there is none, or no registry.
    static Ref<T> Get(std::string_view id) {
        const auto registry = BaseComponentDatabase<T>::Instance();
        return registry ? internal::FindById(registry->list, id) : nullptr;
    }

    void DeserializeJSON(const Json& node) override {
        internal::DeserializeById(this->list, node, this->Object().name);
    }
    Json SerializeJSON() const override { return internal::SerializeById(this->list); }
    void Load() override {
        DeserializeJSON(Database::ReadOrReport<Json>(this->Object().name, internal::registryKey, "{}"));
    }
    void Save() override { Database::Write(this->Object().name, internal::registryKey, SerializeJSON()); }
};

}  // namespace sw::KVT
