/*
 * Plays effects from the manager's slots and starts the flights of currencies and resources. The
 * effect methods hand a slot and a position to one helper, which plays it on the registered
 * manager and gives back the resulting object, so that text and tracers can be dressed afterwards.
 * The transfer methods fit a model's mesh to a common size and leave motion, callbacks and haptics
 * to `TransferAnimation`. `OnCreated` initializes the slots that the effect methods play.
 */
#include "game_framework/model/world/fx_manager.h"

#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "game_framework/model/economy/currency.h"
#include "game_framework/model/economy/transfer_animation.h"
#include "game_framework/model/resources/resource.h"

namespace sw::KVT {
namespace {

constexpr float tracerLength = 100;
// The longest side of a flying model, in world units.
constexpr float coinSize = 0.5f;
constexpr float resourceSize = 0.35f;

// The slot comes as a member pointer because the manager is looked up here and may not exist. Then
// nothing plays and the result is null, so callers check it before they touch the object.
Ref<SceneObject> PlaySlot(BaseFXManager::PositionEffect BaseFXManager::* slot, Vec3 position) {
    const Ref<BaseFXManager> manager = BaseFXManager::Instance();
    return manager ? ((*manager).*slot).Play(position) : nullptr;
}

struct FlyingModel {
    VisualiserData::MeshData look;
    TransferAnimation::PositionRotationScale placement;
};

FlyingModel FitModel(Ref<SceneObject> model, float size, Vec3 offset, Vec3 rotation, float scale) {
    const auto look = VisualiserData::MeshData::Of(model);
    // The scale below needs a mesh, so a model without one gives an empty look and a default
    // placement.
    if (!look.mesh) return {};
    // The fitted scale brings the longest side to `size`, and the item's own scale multiplies it:
    // a mesh 2 units long with size 0.5 gets 0.25, and an own scale of 2 makes that 0.5, so it
    // flies 1 unit long.
    return {look, {offset, FromEuler(rotation), TransferAnimation::FindMeshScale(*look.mesh, size) * scale}};
}

FlyingModel ModelOf(const std::shared_ptr<Currency>& currency) {
    if (!currency) return {};
    return FitModel(currency->worldModel, coinSize, currency->worldModelPosition, currency->worldModelRotation,
                    currency->worldModelScale);
}

FlyingModel ModelOf(const std::shared_ptr<Resource>& resource) {
    if (!resource) return {};
    return FitModel(resource->backpackModel, resourceSize, resource->backpackModelOffset,
                    resource->backpackModelRotation, resource->backpackModelScale);
}

}  // namespace

void BaseFXManager::Describe(TypeBuilder<BaseFXManager>& type) {
    type.Base<Component>();
    type.Field("hitParticle", &BaseFXManager::hitParticle);
    type.Field("collectStartEffect", &BaseFXManager::collectStartEffect);
    type.Field("collectEndEffect", &BaseFXManager::collectEndEffect);
    type.Field("floatingText", &BaseFXManager::floatingText);
    type.Field("weaponTracer", &BaseFXManager::weaponTracer);
    type.Field("meleeHitParticle", &BaseFXManager::meleeHitParticle);
    type.Field("bloodHitParticle", &BaseFXManager::bloodHitParticle);
}

void BaseFXManager::MakeHitParticle(Vec3 pos) {
    PlaySlot(&BaseFXManager::hitParticle, pos);
}

void BaseFXManager::MakeCollectStartEffect(Vec3 pos) {
    PlaySlot(&BaseFXManager::collectStartEffect, pos);
}

void BaseFXManager::MakeCollectEndEffect(Vec3 pos) {
    PlaySlot(&BaseFXManager::collectEndEffect, pos);
}

void BaseFXManager::MakeMeleeHitParticle(Vec3 pos) {
    PlaySlot(&BaseFXManager::meleeHitParticle, pos);
}

void BaseFXManager::MakeBloodHitParticle(Vec3 pos) {
    PlaySlot(&BaseFXManager::bloodHitParticle, pos);
}

void BaseFXManager::MakeFloatingText(Vec3 pos, std::string_view text, Color color) {
    const Ref<SceneObject> effect = PlaySlot(&BaseFXManager::floatingText, pos);
    // An effect without a label still plays, but shows neither the text nor the colour.
    if (const auto label = effect ? effect->GetComponentInChildren<Text>() : nullptr) {
        label->SetText(text);
        label->color = color;
    }
}

void BaseFXManager::MakeFloatingText(Vec3 pos, const CurrencyReference& currency, double amount) {
    // Throws for an unknown currency, so the second look-up finds one.
    const std::string text = currency.Format(amount);
    MakeFloatingText(pos, text, currency.Data()->textColor);
}

void BaseFXManager::MakeWeaponTracer(Vec3 pos, Vec3 direction, Color color) {
    const Ref<SceneObject> effect = PlaySlot(&BaseFXManager::weaponTracer, pos);
    if (const auto line = effect ? effect->GetComponent<LineRenderer>() : nullptr) {
        line->OwnMaterial().color = color;
        // Only the heading of `direction` counts, not its length: (0, 0, 2) and (0, 0, 1) both end
        // 100 units along z.
        line->points = {pos, pos + Normalized(direction) * tracerLength};
    }
}

void BaseFXManager::MakeCurrencyTransfer(const CurrencyReference& currency, double amount, Ref<SceneObject> fromPos,
                                         Ref<SceneObject> toPos, bool playHaptics, Callback callback,
                                         Callback perItemCallback, PerItemCallbackTiming perItemCallbackTiming,
                                         bool render) {
    // Missing currency data means an empty look, not an early return: the animation still gets the
    // amount and both callbacks.
    const auto [look, placement] = ModelOf(currency.Data());
    TransferAnimation::CreateAnimation(look.mesh, look.materials, placement, amount, fromPos, toPos, playHaptics,
                                       std::move(callback), std::move(perItemCallback), perItemCallbackTiming, render);
}

void BaseFXManager::MakeResourceTransfer(const ResourceReference& resource, double amount, Ref<SceneObject> fromPos,
                                         Ref<SceneObject> toPos, bool playHaptics, Callback callback,
                                         Callback perItemCallback, PerItemCallbackTiming perItemCallbackTiming,
                                         bool render) {
    // Takes the same path as a currency but is fitted to 0.35: a backpack model 0.7 long gets a
    // scale of 0.5 before its own.
    const auto [look, placement] = ModelOf(resource.Data());
    TransferAnimation::CreateAnimation(look.mesh, look.materials, placement, amount, fromPos, toPos, playHaptics,
                                       std::move(callback), std::move(perItemCallback), perItemCallbackTiming, render);
}

void BaseFXManager::OnCreated() {
    SafeInstancedComponent::OnCreated();
    // A new slot has to join this list as well as `Describe`, or it would be played without having
    // been initialized.
    for (BaseFX* slot : {&hitParticle, &collectStartEffect, &collectEndEffect, &floatingText, &weaponTracer,
                         &meleeHitParticle, &bloodHitParticle}) {
        slot->Initialize();
    }
}

}  // namespace sw::KVT
