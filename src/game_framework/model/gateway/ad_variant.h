#pragma once

#include "game_framework/core/data/references.h"

namespace sw::KVT {

/// Its id names an ad placement.
class AdVariant : public BaseScriptableType {};

class AdVariantDatabase : public BaseScriptableTypeDatabase<AdVariant> {};

struct AdVariantReference : BaseScriptableTypeReference<AdVariant> {
    using BaseScriptableTypeReference::BaseScriptableTypeReference;
};

}  // namespace sw::KVT
