/*
 * Makes the label and icon fields of an upgrade known to the type system, builds upgrades from a
 * currency and two growth functions, and turns an affect value into text.
 */
#include "game_framework/model/purchasables/upgrade.h"

#include "base/format.h"
#include "engine/render/sprite.h"

namespace sw::KVT {

void Upgrade::Describe(TypeBuilder<Upgrade>& builder) {
    builder.Base<AffectItem>();
    builder.Field("affectPrefix", &Upgrade::affectPrefix);
    builder.Field("affectSuffix", &Upgrade::affectSuffix);
    builder.Field("displayName", &Upgrade::displayName);
    builder.Field("icon", &Upgrade::icon);
}

std::shared_ptr<Upgrade> Upgrade::CreateCalculatedUpgrade(CurrencyReference currency,
                                                          GrowthFunctionReference costFunction,
                                                          GrowthFunctionReference affectFunction) {
    return CreateCalculated<Upgrade>(std::move(currency), std::move(costFunction), std::move(affectFunction));
}

// With the default prefix and suffix, an affect whose text is "5" reads "+5%". The number itself
// is not scaled.
std::string Upgrade::FormatAffect(double affect) const {
    return affectPrefix + ToText(affect) + affectSuffix;
}

}  // namespace sw::KVT
