#pragma once

#include "game_framework/model/purchasables/affect_item.h"

namespace sw {
class Sprite;
}

namespace sw::KVT {

/// An upgrade whose affect is bound to no stat: its owner reads and applies it.
class Upgrade : public AffectItem<BasePurchasebleScriptable> {
public:
    static void Describe(TypeBuilder<Upgrade>& builder);

    static std::shared_ptr<Upgrade> CreateCalculatedUpgrade(CurrencyReference currency,
                                                            GrowthFunctionReference costFunction,
                                                            GrowthFunctionReference affectFunction);

    std::string affectPrefix = "+";
    std::string affectSuffix = "%";
    std::string displayName;
    std::shared_ptr<Sprite> icon;

private:
    std::string FormatAffect(double affect) const override;
};

}  // namespace sw::KVT
