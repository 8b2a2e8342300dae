/*
 * Lists the full names of the types under a base type and can shorten them for display, keeping
 * both lists in the same order so that they match by index.
 */
#include "framework/utility/selector_attribute.h"

#include "base/text.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {

TypeSelectorAttribute::TypeSelectorAttribute(const Type& itsBaseType) : baseType(&itsBaseType) {
    allowSearch = false;
}

std::vector<std::string> TypeSelectorAttribute::Elements() {
    std::vector<std::string> names = InsertElements();
    if (!shortenTypeNames) return names;
    // Without a dot, rfind gives npos and adding 1 wraps to 0, which keeps the whole name.
    // `Items.Box`1` becomes `Box<>`.
    for (std::string& name : names) name = Replace(name.substr(name.rfind('.') + 1), "`1", "<>");
    return names;
}

std::vector<std::string> TypeSelectorAttribute::InsertElements() {
    // The list is kept once found, so later changes to the filters have no effect.
    if (allTypes) return *allTypes;
    TypeSearch search{.includeBaseType = includeBaseType};
    if (excludeDerivingFrom) search.excludingDerivingFrom = {excludeDerivingFrom};
    allTypes.emplace();
    for (const Type* type : ReflectionUtility::GetInheritingTypes(*baseType, search)) {
        allTypes->push_back(type->FullName());
    }
    return *allTypes;
}

}  // namespace sw::Halvex
