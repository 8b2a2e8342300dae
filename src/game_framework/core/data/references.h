#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game_framework/core/data/registries.h"

// A concrete reference only inherits the constructors:
//
//     struct CurrencyReference : BaseScriptableTypeReference<Currency> {
//         using BaseScriptableTypeReference::BaseScriptableTypeReference;
//     };
//
// A scene file gives one by its id alone: `currency="money"`.
namespace sw::KVT {

inline constexpr std::string_view noneId = "NONE";

/// The id that both kinds of reference hold. Two are equal when they name the same id of the same kind `T`.
template <class T>
class IdReference {
public:
    static void Describe(TypeBuilder<IdReference>& builder) { builder.Field("type", &IdReference::type); }

    IdReference() = default;
    explicit IdReference(std::string id) : type(std::move(id)) {}

    template <class Other>
    bool Equals(const IdReference<Other>& other) const {
        return std::same_as<Other, T> && type == other.type;
    }
    bool Equals(std::string_view id) const { return type == id; }
    std::size_t GetHashCode() const { return std::hash<std::string>()(type); }

    friend bool operator==(const IdReference& a, const IdReference& b) { return a.Equals(b); }
    friend bool operator==(const IdReference& reference, std::string_view id) { return reference.Equals(id); }

    /// A look-up replaces an empty id by `noneId`.
    mutable std::string type{noneId};

protected:
    const std::string& NormalizedId() const {
        if (type.empty()) type = noneId;
        return type;
    }
};

template <class T>
class BaseScriptableTypeReference : public IdReference<T> {
public:
    using IdReference<T>::IdReference;

    /// Looked up on every call. Null for an unknown id.
    std::shared_ptr<T> Data() const { return BaseScriptableTypeDatabase<T>::Get(this->NormalizedId()); }
};

template <class T>
class BaseComponentTypeReference : public IdReference<T> {
public:
    using IdReference<T>::IdReference;

    /// Absent for an unknown id. Once found, the target is kept until it is destroyed, even if the id changes.
    Ref<T> Data() const {
        const std::string& id = this->NormalizedId();
        if (!instance) instance = BaseComponentTypeDatabase<T>::Get(id);
        return instance;
    }

private:
    mutable Ref<T> instance;
};

}  // namespace sw::KVT
