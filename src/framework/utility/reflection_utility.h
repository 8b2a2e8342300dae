#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/type.h"

namespace sw::Halvex {

/// The class mark whose text is the assembly part of a qualified name, as in "Namespace.Class, Assembly".
inline constexpr const char* assemblyMark = "Assembly";

struct TypeSearch {
    bool includeAbstract = false;
    /// An interface is an abstract class named like `IThing`, and needs `includeAbstract` as well.
    bool includeInterfaces = false;
    /// Only the classes of this assembly, when given.
    std::string customAssembly;
    std::vector<const Type*> excludingDerivingFrom;
    bool includeBaseType = false;
};

/// Finds and creates registered classes by the names that configuration uses. Unknown names give null.
class ReflectionUtility {
public:
    /// In the order of registration, which breaks ties wherever types are discovered.
    static std::span<const Type* const> GetAllTypes();
    static const Type* GetType(std::string_view fullName);
    /// Also takes a qualified name, and those given by `TypeBuilder::FormerName` or `AddFormerTypeName`.
    static const Type* GetTypeIncludingFormerNames(std::string_view typeName);
    static void AddFormerTypeName(const Type& type, std::string_view previousName);
    static void AddFormerTypeName(std::string_view currentTypeName, std::string_view previousName);

    /// Empty for no type. An asset gets its `OnEnabled`.
    static Instance CreateInstance(const Type* type);
    static Instance CreateInstance(std::string_view typeFullName);
    /// Null unless the name is that of a `T`.
    template <class T>
    static std::shared_ptr<T> CreateInstance(std::string_view typeFullName) {
        return CreateInstance(typeFullName).AsShared<T>();
    }
    template <class T>
    static std::shared_ptr<T> CreateInstance() {
        return CreateInstance(&TypeOf<T>()).template AsShared<T>();
    }

    static std::vector<const Type*> GetInheritingTypes(const Type& baseType, const TypeSearch& search = {});
    static bool InheritsOrImplements(const Type& checkedType, const Type& baseType) { return checkedType.Is(baseType); }
    /// Its own, then those of its bases.
    static std::vector<const Field*> GetAllFieldsForType(const Type& type);

    static std::string AssemblyQualifiedName(const Type& type);
    /// Removes the version, culture and public-key token.
    static std::string StripAssemblyFullyQualifiedTypeName(std::string_view name);
};

}  // namespace sw::Halvex
