#include "engine/ui/event_system.h"

#include "engine/input/ui_router.h"

namespace sw {
namespace {

std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

}  // namespace

Ref<EventSystem> EventSystem::Current() {
    for (const Ref<EventSystem>& system : Systems()) {
        if (system && system->Object().IsActiveInHierarchy()) return system;
    }
    return nullptr;
}

bool EventSystem::IsDelivering() {
    const Ref<EventSystem> current = Current();
    return current && current->IsEnabled();
}

bool EventSystem::IsPointerOverUi() const {
    return UiRouter::IsPointerOverUi();
}

bool EventSystem::IsFingerOverUi(int fingerId) const {
    return UiRouter::IsFingerOverUi(fingerId);
}

void EventSystem::OnCreated() {
    std::erase(Systems(), nullptr);
    Systems().push_back(this);
}

}  // namespace sw
