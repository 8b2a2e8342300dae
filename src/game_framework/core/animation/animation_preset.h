#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/assets/asset.h"

namespace sw::KVT {

/// Says what the names that code plays through `GenericAnimation` mean.
class AnimationPreset : public Asset {
public:
    /// Something held while an entry plays, such as a tool.
    struct AnimationEquip {
        static void Describe(TypeBuilder<AnimationEquip>& type);

        HumanBone bone = HumanBone::Hips;
        /// "template" in files.
        Ref<SceneObject> itemTemplate;
        /// This character's copy.
        Ref<SceneObject> item;
    };

    struct AnimationData {
        static void Describe(TypeBuilder<AnimationData>& builder);

        /// Puts a hidden copy of each item on its bone. Call it once for each character.
        void Initialize(const Animator& animator);
        void OnPlay() const { ShowItems(true); }
        void OnCancel() const { ShowItems(false); }

        std::string type;
        /// The animator's state.
        std::string sequenceName;
        /// In seconds, at speed 1.
        float clipLength = 0;
        std::vector<AnimationEquip> equipItems;
        /// For authoring only: a play has a speed of its own.
        float speed = -1;

    private:
        void ShowItems(bool shown) const;
    };

    static void Describe(TypeBuilder<AnimationPreset>& type);

    /// The first of that type; null when there is none.
    std::shared_ptr<AnimationData> Find(std::string_view type) const;

    /// For authoring only.
    std::shared_ptr<AnimatorController> animationController;
    std::vector<std::shared_ptr<AnimationData>> animations;
};

/// Tells authoring tools that a text field holds a type of the preset of the `GenericAnimation` in another field.
struct GenericAnimationPresetAttribute {
    std::string genericAnimation;
};

/// Tells authoring tools that a text field holds a type of this preset.
struct AnimationPresetAttribute {
    std::string presetPath;
};

}  // namespace sw::KVT
