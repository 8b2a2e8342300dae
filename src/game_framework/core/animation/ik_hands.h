#pragma once

#include <string>
#include <string_view>

#include "engine/animation/humanoid.h"
#include "engine/scene/component.h"

namespace sw::KVT {

/// Where the hands go on something that is held.
class IKHandPositions : public Component {
public:
    static void Describe(TypeBuilder<IKHandPositions>& type);

    Ref<SceneObject> attachLeft;
    Ref<SceneObject> attachRight;
};

/// Pins the hands of the animator on its object to `handPositions` while `isActive`.
class IKHands : public Component {
public:
    static void Describe(TypeBuilder<IKHands>& type);

    /// Depth first, in child order.
    static Ref<SceneObject> FindDeepChild(const SceneObject& parent, std::string_view name) {
        return parent.FindDescendant(name);
    }

    /// Otherwise they are found by name at creation.
    bool manuallySpecifyHands = true;
    Ref<SceneObject> leftHandObj;
    Ref<SceneObject> rightHandObj;
    std::string leftHandObjectName = "Hand_L";
    std::string rightHandObjectName = "Hand_R";

    Ref<IKHandPositions> handPositions;
    float leftHandPositionWeight = 0;
    float leftHandRotationWeight = 0;
    float rightHandPositionWeight = 0;
    float rightHandRotationWeight = 0;
    bool isActive = false;

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    void SetGoals(HandGoals& goals) const;
};

}  // namespace sw::KVT
