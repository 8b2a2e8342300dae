#pragma once

#include <span>
#include <string_view>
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
    std::vector<const Type*> types;
};

}  // namespace sw
