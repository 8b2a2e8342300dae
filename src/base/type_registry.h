#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/type_builder.h"

namespace sw {

/// The classes that can be found by name or by base, in the order in which the modules' `RegisterTypes` added them.
class TypeRegistry {
public:
    /// The one that scene files and the frameworks look in.
    static TypeRegistry& Global();

    /// Adding a class again does nothing.
    void Add(const Type& type);
    template <class... Classes>
    void Add() {
        (Add(TypeOf<Classes>()), ...);
    }

    std::span<const Type* const> All() const { return types; }

    /// By full name, else by former name. Null when unknown.
    const Type* Find(std::string_view fullName) const;
    /// By the end of the full name, as scene files write it: "Button", or "KVT.CInvoker" where the plain name is
    /// taken twice. With `base`, only its kinds count. Throws `FormatError` when unknown or ambiguous.
    const Type& Resolve(std::string_view name, const Type* base = nullptr) const;

    /// The classes that can be created and are a `base`.
    std::vector<const Type*> KindsOf(const Type& base) const;
    template <class Base>
    std::vector<const Type*> KindsOf() const {
        return KindsOf(TypeOf<Base>());
    }

private:
    // The names are views of the classes' own, which live as long as the process.
    template <class Value>
    using ByName = std::unordered_map<std::string_view, Value>;

    std::vector<const Type*> types;
    // Kept beside `types`, in its order: the first class of each full and each former name, and the classes that each
    // ending of a full name ("Button", "UI.Button", ...) fits.
    ByName<const Type*> byFullName;
    ByName<const Type*> byFormerName;
    ByName<std::vector<const Type*>> byEnding;
};

}  // namespace sw
