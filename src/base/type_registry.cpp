#include "base/type_registry.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/immortal.h"

namespace sw {
namespace {

bool IsNamed(const Type& type, std::string_view name) {
    const std::string& full = type.FullName();
    return full.ends_with(name) && (full.size() == name.size() || full[full.size() - name.size() - 1] == '.');
}

}  // namespace

TypeRegistry& TypeRegistry::Global() {
    static Immortal<TypeRegistry> registry;
    return *registry;
}

void TypeRegistry::Add(const Type& type) {
    if (std::ranges::find(types, &type) == types.end()) types.push_back(&type);
}

const Type* TypeRegistry::Find(std::string_view fullName) const {
    for (const Type* type : types) {
        if (type->FullName() == fullName) return type;
    }
    for (const Type* type : types) {
        if (std::ranges::find(type->FormerNames(), fullName) != type->FormerNames().end()) return type;
    }
    return nullptr;
}

const Type& TypeRegistry::Resolve(std::string_view name, const Type* base) const {
    std::vector<const Type*> found;
    for (const Type* type : types) {
        if (!IsNamed(*type, name) || (base && !type->Is(*base))) continue;
        if (type->FullName() == name) return *type;
        found.push_back(type);
    }
    if (found.empty()) {
        throw FormatError(fmt::format("No {} named '{}' is registered.", base ? base->Name() : "class", name));
    }
    if (found.size() > 1) {
        throw FormatError(fmt::format("'{}' could be {} or {}.", name, found[0]->FullName(), found[1]->FullName()));
    }
    return *found[0];
}

std::vector<const Type*> TypeRegistry::KindsOf(const Type& base) const {
    std::vector<const Type*> kinds;
    for (const Type* type : types) {
        if (!type->IsAbstract() && type->Is(base)) kinds.push_back(type);
    }
    return kinds;
}

}  // namespace sw
