/*
 * Maps type names to animator states and to the items held while they play. `Initialize` makes the
 * copies that `OnPlay` and `OnCancel` switch through `ShowItems`; until it has run, an entry
 * without copies shows nothing.
 */
#include "game_framework/core/animation/animation_preset.h"

#include "base/format.h"
#include "engine/animation/animator_controller.h"

namespace sw::KVT {

void AnimationPreset::AnimationEquip::Describe(TypeBuilder<AnimationEquip>& type) {
    type.Field("bone", &AnimationEquip::bone);
    // The member cannot share the key's name, which is a C++ keyword.
    type.Field("template", &AnimationEquip::itemTemplate);
}

void AnimationPreset::AnimationData::Describe(TypeBuilder<AnimationData>& builder) {
    builder.Field("type", &AnimationData::type);
    builder.Field("sequenceName", &AnimationData::sequenceName);
    builder.Field("clipLength", &AnimationData::clipLength);
    builder.Field("equipItems", &AnimationData::equipItems);
    builder.Field("speed", &AnimationData::speed);
}

void AnimationPreset::AnimationData::Initialize(const Animator& animator) {
    for (AnimationEquip& equip : equipItems) {
        const Ref<SceneObject> bone = animator.Bone(equip.bone);
        // Items earlier in the list have already been copied when this is thrown.
        if (!bone) throw InvalidOperationError(Format("'{0}' has no bone {1}.", animator.Object().Path(), equip.bone));
        // A second call would replace this reference, and `ShowItems` would no longer reach the
        // earlier copy.
        equip.item = equip.itemTemplate->Copy(bone);
        equip.item->SetActive(false);
    }
}

void AnimationPreset::AnimationData::ShowItems(bool shown) const {
    for (const AnimationEquip& equip : equipItems) {
        if (equip.item) equip.item->SetActive(shown);
    }
}

void AnimationPreset::Describe(TypeBuilder<AnimationPreset>& type) {
    type.Base<Asset>();
    type.Field("animationController", &AnimationPreset::animationController);
    type.Field("animations", &AnimationPreset::animations);
}

std::shared_ptr<AnimationPreset::AnimationData> AnimationPreset::Find(std::string_view type) const {
    // Null entries are passed over. The match is exact, so case counts.
    const auto found =
        std::ranges::find_if(animations, [type](const auto& entry) { return entry && entry->type == type; });
    return found == animations.end() ? nullptr : *found;
}

}  // namespace sw::KVT
