#pragma once

#include "framework/core/core.h"

namespace sw::KVT {

/// Absent until the service has started: the facade also hands out those that still wait, for consent for example.
template <class Service>
Ref<Service> RunningService() {
    const Ref<Service> service = Halvex::Core::GetService<Service>();
    return service && service->IsInitialized() ? service : nullptr;
}

}  // namespace sw::KVT
