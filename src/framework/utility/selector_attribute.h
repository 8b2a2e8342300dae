#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/type.h"

namespace sw::Halvex {

/// The drop-down that an authoring tool offers for a configuration field.
class SelectorAttribute {
public:
    virtual ~SelectorAttribute() = default;

    /// The texts shown.
    virtual std::vector<std::string> Elements() = 0;
    /// The text stored for each of them.
    virtual std::vector<std::string> InsertElements() { return Elements(); }

    bool displayLabel = true;
    bool allowEmpty = false;
    bool allowManualInput = false;
    bool allowSearch = true;
    bool searchCaseSensitive = false;
    std::string emptyLabel = "<Empty>";
    std::string undefinedItemsWarning = "No items found";
};

/// Offers the registered classes of one kind.
class TypeSelectorAttribute : public SelectorAttribute {
public:
    explicit TypeSelectorAttribute(const Type& itsBaseType);

    std::vector<std::string> Elements() override;
    std::vector<std::string> InsertElements() override;

    const Type* baseType;
    bool includeBaseType = false;
    const Type* excludeDerivingFrom = nullptr;
    bool shortenTypeNames = false;
    /// Found on first use, unless set beforehand.
    std::optional<std::vector<std::string>> allTypes;
};

}  // namespace sw::Halvex
