/*
 * Registers the three resource points with the type system and pays out for sold resources. A
 * conversion adds currency to the character's own store, and the callback given with that payment
 * shows the floating text.
 */
#include "game_framework/model/resources/resource_points.h"

namespace sw::KVT {

void ResourceCollectionPoint::Describe(TypeBuilder<ResourceCollectionPoint>& type) {
    type.Base<BaseCollectionPoint>();
}

void ResourceDepositPoint::Describe(TypeBuilder<ResourceDepositPoint>& type) {
    type.Base<BaseDepositPoint>();
}

void ResourceSalePointRewardCurrency::Describe(TypeBuilder<ResourceSalePointRewardCurrency>& type) {
    type.Base<BaseConversionPoint>();
    type.Field("currency", &ResourceSalePointRewardCurrency::currency);
    type.Field("showAmountFloatingText", &ResourceSalePointRewardCurrency::showAmountFloatingText);
}

void ResourceSalePointRewardCurrency::OnConvert(Ref<BaseCharacter> character, const ResourceReference&,
                                                int numPurchases) {
    // Without a character or a currency store the conversion pays nothing. One unit a purchase: 3
    // purchases add 3.
    if (!character || !character->currencies) return;
    const auto amount = static_cast<double>(numPurchases);
    character->currencies->AddAmount(
        currency, amount, &Object(), true,
        WhileAlive(this,
                   [this, character, amount] {
                       // The character is checked again because it may be gone by the time the
                       // callback runs.
                       if (!showAmountFloatingText || !character) return;
                       const Ref<SceneObject> above = character->TransferAnimationTransform();
                       // Falls back to the character's own position when it has no transfer
                       // anchor.
                       const Vec3 at = above ? above->Position() : character->Object().Position();
                       BaseFXManager::MakeFloatingText(at + Axis::up * 0.5f, currency, amount);
                   }),
        {}, false);
}

}  // namespace sw::KVT
