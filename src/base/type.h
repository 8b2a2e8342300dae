#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/function_ref.h"

// The run-time description of classes. To describe one, or to call `TypeOf`, include base/type_builder.h.
namespace sw {

class Type;
class ValueType;
class TypeRegistry;
template <class T>
class TypeBuilder;

template <class T>
const Type& TypeOf();

/// Named annotations of a class or field, each with an optional text. Their readers define their meaning.
class Marks {
public:
    void Add(std::string name, std::string value = {}) { entries.emplace_back(std::move(name), std::move(value)); }
    /// Null when the mark is absent.
    const std::string* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    std::vector<std::pair<std::string, std::string>> entries;
};

/// A described member. `record` is the address of an object of the type whose table the field was taken from.
struct Field {
    using Reader = FunctionRef<void(const void* value)>;
    using Editor = FunctionRef<void(void* value)>;

    Field& Alias(std::string itsAlias);
    Field& Range(float min, float max);
    Field& Mark(std::string mark, std::string value = {});

    /// The name in JSON: the alias if there is one.
    const std::string& Key() const { return alias.empty() ? name : alias; }

    std::string name;
    std::string alias;
    std::optional<std::pair<float, float>> range;
    Marks marks;
    const ValueType* type = nullptr;
    /// Empty for a setter without a getter, which only scene files and animations use.
    std::function<void(const void* record, Reader)> read;
    /// For a property: gets the value, lets the editor change it, and sets it.
    std::function<void(void* record, Editor)> edit;
};

/// A described method, callable by name from scene files, animation events and the inspector.
struct Action {
    std::string name;
    std::vector<const ValueType*> parameters;
    /// Takes the addresses of the arguments.
    std::function<void(void* record, void* const* arguments)> invoke;
};

/// An object together with its description.
struct Instance {
    explicit operator bool() const { return address != nullptr; }

    /// Null unless `T` is the object's class or one of its described bases.
    template <class T>
    T* As() const;
    /// Shares `owner`.
    template <class T>
    std::shared_ptr<T> AsShared() const {
        T* object = As<T>();
        return object ? std::shared_ptr<T>(owner, object) : nullptr;
    }

    void* address = nullptr;
    const Type* type = nullptr;
    /// Set when the object was made by `Type::Create` or reached through a shared pointer.
    std::shared_ptr<void> owner;
};

enum class FieldOrder { BaseFirst, OwnFirst };

/// What a class said of itself in `Describe`. One per class, alive until the process ends.
class Type {
public:
    const std::string& Name() const { return name; }
    /// Namespaces and name, joined by dots.
    const std::string& FullName() const { return fullName; }
    const std::vector<std::string>& FormerNames() const { return formerNames; }
    const std::type_info& Info() const { return *info; }

    /// True for the type itself and for its described bases and interfaces, at any depth.
    bool Is(const Type& other) const;
    template <class T>
    bool Is() const {
        return Is(TypeOf<T>());
    }
    /// Null when this type is no `target`.
    void* Cast(void* address, const Type& target) const;

    /// Looks at the bases too. Null when the mark is absent.
    const std::string* FindMark(std::string_view mark) const;
    bool HasMark(std::string_view mark) const { return FindMark(mark) != nullptr; }
    const Marks& OwnMarks() const { return marks; }

    /// True when it cannot be default-constructed.
    bool IsAbstract() const { return !create; }
    /// Throws `InvalidOperationError` for an abstract type.
    Instance Create() const;
    /// Null when the type is no `T`.
    template <class T>
    std::shared_ptr<T> Create() const {
        return Is<T>() ? Create().AsShared<T>() : nullptr;
    }

    /// With the inherited ones.
    std::vector<const Field*> Fields(FieldOrder order = FieldOrder::BaseFirst) const;
    /// By name, else by alias; own fields hide inherited ones.
    const Field* FindField(std::string_view key) const;
    /// Own ones first, then the inherited.
    std::span<const Action> Actions() const { return actions; }

    /// Null for a class whose `TypeOf` has not been asked for, by registration or otherwise.
    static const Type* Find(const std::type_info& info);

private:
    template <class>
    friend class TypeBuilder;
    using Upcast = void* (*)(void*);
    struct Base {
        const Type* type;
        Upcast upcast;
    };

    static Type& Begin(const std::type_info& info);
    void Rename(std::string newFullName);
    void Finish();

    const std::type_info* info = nullptr;
    std::string name;
    std::string fullName;
    std::vector<std::string> formerNames;
    std::vector<Base> bases;
    Marks marks;
    std::shared_ptr<void> (*create)() = nullptr;
    std::vector<Field> fields;  // own, then inherited
    std::vector<const Field*> baseFirst;
    std::vector<Action> actions;
};

template <class T>
T* Instance::As() const {
    return address ? static_cast<T*>(type->Cast(address, TypeOf<std::remove_const_t<T>>())) : nullptr;
}

/// With the object's dynamic class if that is described, else with `T`.
template <class T>
Instance InstanceOf(const T* object) {
    if (!object) return {};
    if constexpr (std::is_polymorphic_v<T>) {
        if (const Type* dynamic = Type::Find(typeid(*object))) {
            return {const_cast<void*>(dynamic_cast<const void*>(object)), dynamic};
        }
    }
    return {const_cast<T*>(object), &TypeOf<T>()};
}

template <class T>
Instance InstanceOf(const std::shared_ptr<T>& object) {
    Instance instance = InstanceOf(object.get());
    instance.owner = std::const_pointer_cast<std::remove_const_t<T>>(object);
    return instance;
}

}  // namespace sw
