/*
 * Copies each active item of a start list into a container of its own, whose `UILerper` places it
 * between the original and the finish list's child at the same index. A `lerp` of 0 is the start
 * and 1 the finish. The staggered animation first rebuilds all copies, then enables the
 * containers' animators one after another.
 */
#include "game_framework/core/ui/list_lerper.h"

#include "engine/animation/animator.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/core/timing/simple_timer.h"
#include "game_framework/core/util/game_util.h"

namespace sw::KVT {

void UILerper::Describe(TypeBuilder<UILerper>& type) {
    type.Base<Component>();
    type.Field("start", &UILerper::start);
    type.Field("finish", &UILerper::finish);
    type.Action("Lerp", &UILerper::Lerp);
    // Setting the property also moves the object, so a clip that writes `lerp` needs no separate
    // call.
    const auto blend = [](UILerper& self, float value) {
        self.lerp = value;
        self.Lerp();
    };
    type.Property("lerp", [](UILerper& self) { return self.lerp; }, blend);
}

void UILerper::Lerp() {
    if (start && finish) Object().SetPosition(sw::Lerp(start->Position(), finish->Position(), lerp));
}

void UIListLerperContainer::Describe(TypeBuilder<UIListLerperContainer>& type) {
    type.Base<Component>();
    type.Field("itemParent", &UIListLerperContainer::itemParent);
}

Ref<UILerper> UIListLerperContainer::Lerper() {
    if (!lerper) lerper = GetComponent<UILerper>();
    return lerper;
}

void UIListLerper::Describe(TypeBuilder<UIListLerper>& type) {
    type.Base<Component>();
    type.Field("containerTemplate", &UIListLerper::containerTemplate);
    type.Field("startListParent", &UIListLerper::startListParent);
    type.Field("finishListParent", &UIListLerper::finishListParent);
    type.Action("CopyItems", &UIListLerper::CopyItems);
    type.Action("AnimateItemsOneAtATime", &UIListLerper::AnimateItemsOneAtATime);
    type.Action("TestAnimate", &UIListLerper::TestAnimate);
}

Ref<UIListLerperContainer> UIListLerper::CreateContainer(SceneObject& child) {
    const auto container = CopyObjectOf(containerTemplate, &Object());
    container->Object().SetActive(true);
    container->Object().SetPosition(child.Position());
    container->Object().SetRotation(child.Rotation());

    child.SetParent(container->itemParent);
    child.SetLocalPosition({});
    child.SetLocalRotation({});
    if (const auto rect = child.GetComponent<UiRect>()) rect->SetAt({});
    return container;
}

void UIListLerper::CopyItems() {
    auto starts = startListParent->Children();
    // Only active items count for the index, but the finish list is not filtered: the second
    // active item goes to the second finish child, active or not.
    std::erase_if(starts, [](const Ref<SceneObject>& item) { return !item->IsActiveSelf(); });
    const auto finishes = finishListParent->Children();
    // Checked before the old copies are destroyed, so a failure leaves them in place.
    if (finishes.size() < starts.size()) throw InvalidOperationError("The finish list has too few places.");

    for (const auto& container : std::exchange(copiedItems, {})) {
        if (container) GameUtil::SafeDestroy(&container->Object());
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto container = CreateContainer(*CopyItem(*starts[i]));
        container->Lerper()->start = starts[i];
        container->Lerper()->finish = finishes[i];
        // Applies the current `lerp` at once; until then the copy stands where `CreateContainer`
        // put it.
        container->Lerper()->Lerp();
        copiedItems.push_back(container);
    }
}

Ref<SceneObject> UIListLerper::CopyItem(const SceneObject& item) {
    const auto rect = item.GetComponent<UiRect>();
    // Measured on the original, since the copy gets another parent and other anchors, which may
    // change its size.
    const Vec2 size = rect ? rect->Size() : Vec2();
    const Ref<SceneObject> copy = item.Copy(&Object());
    copy->name = "Item";
    if (const auto copyRect = copy->GetComponent<UiRect>()) {
        // The copy has a rect only if the original has one, so `rect` is not null here.
        copyRect->SetPivot(rect->Pivot());
        copyRect->SetAnchors({});
        copyRect->SetSize(size);
    }
    return copy;
}

void UIListLerper::AnimateItemsOneAtATime(float delayBetweenItems) {
    CopyItems();
    for (int position = 0; const auto& container : copiedItems) {
        const auto animator = container->GetComponent<Animator>();
        // Each animator stands still until its turn: with a delay of 0.35, the first starts after
        // 0 and the third after 0.7.
        animator->SetEnabled(false);
        SimpleTimer::Create(delayBetweenItems * position++,
                            WhileAlive(animator, [animator] { animator->SetEnabled(true); }));
    }
}

}  // namespace sw::KVT
