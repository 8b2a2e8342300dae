/*
 * Finds registered types by name, creates instances of them and lists those that derive from a
 * base. The tolerant lookup drops the assembly part, asks the registry and only then tries the
 * former names added at run time, which sit in one process-wide map. Creation by name and the
 * adding of former names by text both go through that lookup, so they accept the same names.
 */
#include "framework/utility/reflection_utility.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "base/format.h"
#include "base/immortal.h"
#include "base/text.h"
#include "base/type_registry.h"
#include "engine/assets/asset.h"
#include "framework/utility/exceptions.h"

namespace sw::Halvex {
namespace {

constexpr const char* defaultAssembly = "Halvex";

// Built at first use, so names can be added while other static objects are still being
// initialized.
std::map<std::string, const Type*>& AddedFormerNames() {
    static Immortal<std::map<std::string, const Type*>> names;
    return *names;
}

std::string AssemblyOf(const Type& type) {
    const std::string* assembly = type.FindMark(assemblyMark);
    return assembly ? *assembly : defaultAssembly;
}

// There is only one program, so the assembly part tells no two classes apart.
std::string WithoutAssembly(std::string_view name) {
    // Counts open brackets so that only a comma outside them ends the name: "Box`1[[A, X]], Y" is
    // cut after "]]", not after "A".
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        depth += (name[i] == '[' || name[i] == '<') - (name[i] == ']' || name[i] == '>');
        if (name[i] == ',' && depth == 0) return Trim(name.substr(0, i));
    }
    return std::string(name);
}

bool IsInterface(const Type& type) {
    const std::string& name = type.Name();
    // "IThing" passes, while "Item" fails on its lower-case second letter. The cast is needed
    // because isupper is undefined for negative char values.
    return type.IsAbstract() && name.size() > 1 && name[0] == 'I' && std::isupper(static_cast<unsigned char>(name[1]));
}

}  // namespace

std::span<const Type* const> ReflectionUtility::GetAllTypes() {
    return TypeRegistry::Global().All();
}

const Type* ReflectionUtility::GetType(std::string_view fullName) {
    const Type* type = TypeRegistry::Global().Find(fullName);
    // Rejects a type that the registry found by anything but its exact full name.
    return type && type->FullName() == fullName ? type : nullptr;
}

const Type* ReflectionUtility::GetTypeIncludingFormerNames(std::string_view typeName) {
    if (typeName.empty()) return nullptr;
    const std::string name = WithoutAssembly(typeName);
    if (const Type* type = TypeRegistry::Global().Find(name)) return type;
    // An unchanged name had no assembly part. So "Box`1[A]" is reported here if the registry does
    // not know it, while "Box`1[A], Y" goes on to the former names.
    if (name == typeName && name.contains('`') && name.contains('[')) {
        Exceptions::Throw(
            ArgumentError(Format("Invalid type name exception for type '{0}'. Generic types names are required to have "
                                 "assembly name specified",
                                 typeName)));
        // Reached when errors are only logged, since Throw then returns.
        return nullptr;
    }
    const auto former = AddedFormerNames().find(name);
    return former != AddedFormerNames().end() ? former->second : nullptr;
}

void ReflectionUtility::AddFormerTypeName(const Type& type, std::string_view previousName) {
    // The assembly part is dropped just as in the lookup, or the name would never match. The first
    // type added for a name keeps it; emplace ignores later ones.
    AddedFormerNames().emplace(WithoutAssembly(previousName), &type);
}

void ReflectionUtility::AddFormerTypeName(std::string_view currentTypeName, std::string_view previousName) {
    // The current name may itself be a former one; an unknown name adds nothing.
    if (const Type* type = GetTypeIncludingFormerNames(currentTypeName)) AddFormerTypeName(*type, previousName);
}

Instance ReflectionUtility::CreateInstance(const Type* type) {
    if (!type) return {};
    Instance instance = type->Create();
    if (Asset* asset = instance.As<Asset>()) asset->OnEnabled();
    return instance;
}

Instance ReflectionUtility::CreateInstance(std::string_view typeFullName) {
    return CreateInstance(GetTypeIncludingFormerNames(typeFullName));
}

std::vector<const Type*> ReflectionUtility::GetInheritingTypes(const Type& baseType, const TypeSearch& search) {
    const auto isWanted = [&](const Type* type) {
        // A type must pass every condition. The base counts as derived from itself, so it is left
        // out by address unless asked for.
        return type->Is(baseType) && (search.includeBaseType || type != &baseType) &&
               (search.includeAbstract || !type->IsAbstract()) && (search.includeInterfaces || !IsInterface(*type)) &&
               (search.customAssembly.empty() || AssemblyOf(*type) == search.customAssembly) &&
               std::ranges::none_of(search.excludingDerivingFrom, [&](const Type* base) { return type->Is(*base); });
    };
    std::vector<const Type*> types;
    std::ranges::copy_if(GetAllTypes(), std::back_inserter(types), isWanted);
    return types;
}

std::vector<const Field*> ReflectionUtility::GetAllFieldsForType(const Type& type) {
    return type.Fields(FieldOrder::OwnFirst);
}

std::string ReflectionUtility::AssemblyQualifiedName(const Type& type) {
    return type.FullName() + ", " + AssemblyOf(type);
}

std::string ReflectionUtility::StripAssemblyFullyQualifiedTypeName(std::string_view name) {
    std::string stripped(name);
    for (const std::string_view part : {", Version=", ", Culture=", ", PublicKeyToken="}) {
        for (auto at = stripped.find(part); at != std::string::npos; at = stripped.find(part, at)) {
            // Erases from the part's own comma up to the next comma or bracket, so "A, B,
            // Version=1, Culture=c" first becomes "A, B, Culture=c". Searching from one past the
            // comma keeps it from finding itself. With no further delimiter, the rest of the text
            // goes.
            stripped.erase(at, stripped.find_first_of(",]", at + 1) - at);
        }
    }
    return stripped;
}

}  // namespace sw::Halvex
