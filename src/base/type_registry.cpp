/*
 * Indexes described classes by full name, by former name and by each dot-separated ending of the
 * full name, so that finding one by name needs no scan. Add fills these indexes together with the
 * ordered list, and the lookups only read them. The keys are views into the types' own names, so a
 * type's name must not change once it has been added.
 */
#include "base/type_registry.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/immortal.h"

namespace sw {

TypeRegistry& TypeRegistry::Global() {
    static Immortal<TypeRegistry> registry;
    return *registry;
}

void TypeRegistry::Add(const Type& type) {
    const std::string_view full = type.FullName();
    // A class is among the ones that its own full name fits.
    std::vector<const Type*>& sameName = byEnding[full];
    if (std::ranges::find(sameName, &type) != sameName.end()) return;
    sameName.push_back(&type);
    types.push_back(&type);
    // The first class to claim a name keeps it here; a later one of the same name still goes into
    // `types` and `byEnding`.
    byFullName.try_emplace(full, &type);
    for (const std::string& former : type.FormerNames()) byFormerName.try_emplace(former, &type);
    // "KVT.UI.Button" is also filed under "UI.Button" and "Button".
    for (std::size_t dot = full.find('.'); dot != std::string_view::npos; dot = full.find('.', dot + 1)) {
        byEnding[full.substr(dot + 1)].push_back(&type);
    }
}

const Type* TypeRegistry::Find(std::string_view fullName) const {
    if (const auto found = byFullName.find(fullName); found != byFullName.end()) return found->second;
    if (const auto found = byFormerName.find(fullName); found != byFormerName.end()) return found->second;
    return nullptr;
}

const Type& TypeRegistry::Resolve(std::string_view name, const Type* base) const {
    const auto named = byEnding.find(name);
    std::vector<const Type*> found;
    for (const Type* type : named == byEnding.end() ? std::span<const Type* const>() : std::span(named->second)) {
        if (base && !type->Is(*base)) continue;
        // An exact full name wins over longer names that end in it, so a class "Button" stays
        // reachable beside "UI.Button".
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
