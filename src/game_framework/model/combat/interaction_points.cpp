/*
 * Binds the two currency points to the type system and floats the collected sum above the
 * collector; the collecting itself runs in the base template's frame step, which comes here once a
 * positive amount has moved.
 */
#include "game_framework/model/combat/interaction_points.h"

namespace sw::KVT {

void CurrencyCollectionPoint::Describe(TypeBuilder<CurrencyCollectionPoint>& type) {
    type.Base<BaseCollectionPoint>();
    type.Field("showAmountFloatingText", &CurrencyCollectionPoint::showAmountFloatingText);
}

void CurrencyCollectionPoint::OnCollect(Ref<BaseCharacter> character, double amount) {
    BaseCollectionPoint::OnCollect(character, amount);
    if (!showAmountFloatingText || !character) return;
    // A character without this transform falls back to its own position.
    const Ref<SceneObject> above = character->TransferAnimationTransform();
    const Vec3 origin = above ? above->Position() : character->Object().Position();
    BaseFXManager::MakeFloatingText(origin + Axis::up * 0.5f, reference, amount);
}

void CurrencyDepositPoint::Describe(TypeBuilder<CurrencyDepositPoint>& type) {
    type.Base<BaseDepositPoint>();
}

}  // namespace sw::KVT
