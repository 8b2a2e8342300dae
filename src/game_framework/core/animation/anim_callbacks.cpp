/*
 * Gives animation events simple actions on a scene object, and picks one object of a list to show.
 */
#include "game_framework/core/animation/anim_callbacks.h"

#include "game_framework/core/util/list_extensions.h"

namespace sw::KVT {

void AnimCallbacks::Describe(TypeBuilder<AnimCallbacks>& type) {
    type.Base<Component>();
    type.Field("referenceObject", &AnimCallbacks::referenceObject);
    type.Action("EnableObject", &AnimCallbacks::EnableObject);
    type.Action("DisableObject", &AnimCallbacks::DisableObject);
    type.Action("DestroyObject", &AnimCallbacks::DestroyObject);
}

void AnimCallbacks::OnCreated() {
    // Filled in at creation because the actions use the reference without testing it.
    if (!referenceObject) referenceObject = &Object();
    animator = GetComponent<Animator>();
}

void ActivateRandomItem::Describe(TypeBuilder<ActivateRandomItem>& type) {
    type.Base<Component>();
    type.Field("items", &ActivateRandomItem::items);
}

void ActivateRandomItem::OnEnabled() {
    for (const auto& item : items) item->SetActive(false);
    // The pick is tested, so an empty list shows nothing.
    if (const auto chosen = IListExtensions::RandomItem(items)) chosen->SetActive(true);
}

}  // namespace sw::KVT
