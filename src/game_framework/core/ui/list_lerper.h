#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sw::KVT {

/// Places its object between two others. A clip that animates `lerp` moves the object with it.
class UILerper : public Component {
public:
    static void Describe(TypeBuilder<UILerper>& type);

    void Lerp();

    Ref<SceneObject> start;
    Ref<SceneObject> finish;
    float lerp = 0;
};

/// Carries one copied item. Its object also has a `UILerper`, and an animator that drives it.
class UIListLerperContainer : public Component {
public:
    static void Describe(TypeBuilder<UIListLerperContainer>& type);

    Ref<UILerper> Lerper();

    Ref<SceneObject> itemParent;

private:
    Ref<UILerper> lerper;
};

/// Sends copies of one list's active items to the places of another list's children.
class UIListLerper : public Component {
public:
    static void Describe(TypeBuilder<UIListLerper>& type);

    Ref<UIListLerperContainer> CreateContainer(SceneObject& child);
    /// Replaces the earlier copies. Throws `InvalidOperationError` when the finish list has too few children.
    void CopyItems();
    void AnimateItemsOneAtATime(float delayBetweenItems = 0.35f);
    void TestAnimate() { AnimateItemsOneAtATime(); }

    Ref<UIListLerperContainer> containerTemplate;
    Ref<SceneObject> startListParent;
    Ref<SceneObject> finishListParent;
    std::vector<Ref<UIListLerperContainer>> copiedItems;

private:
    Ref<SceneObject> CopyItem(const SceneObject& item);
};

}  // namespace sw::KVT
