#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "rewards/home/overview/overview_manager.h"

// What the parts of the home window share: small steps on objects that may be missing.
namespace sw::TindraWeb3SDK::OverviewParts {

inline void DestroyChildren(const Ref<SceneObject>& parent) {
    if (!parent) return;
    for (const Ref<SceneObject>& child : std::vector(parent->Children())) child->Destroy();
}

inline void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void SetObjectActive(const Ref<T>& component, bool active) {
    if (component) component->Object().SetActive(active);
}

inline void SetText(const Ref<Text>& label, std::string_view text) {
    if (label) label->SetText(text);
}

inline void RebuildNow(const Ref<UiRect>& rect) {
    if (rect) rect->RebuildLayout();
}

inline void RebuildNow(const Ref<SceneObject>& object) {
    if (object) RebuildNow(object->GetComponent<UiRect>());
}

}  // namespace sw::TindraWeb3SDK::OverviewParts

// Each step that needs the manager waits for it once: it runs again when the manager registers.
#define SW_WAIT_FOR_MANAGER(step)                                                \
    OverviewManager::InstanceCreated.Unsubscribe(this, &OverviewWindow::step);   \
    const Ref<OverviewManager> manager = OverviewManager::Instance();            \
    if (!manager) {                                                              \
        OverviewManager::InstanceCreated.Subscribe(this, &OverviewWindow::step); \
        return;                                                                  \
    }
