#pragma once

#include <memory>
#include <span>
#include <vector>

#include "framework/config/property_tree.h"
#include "framework/core/core_service_initializer.h"

namespace sw::Halvex {

using ServiceList = std::vector<std::shared_ptr<CoreServiceInitializer>>;

/// The registered plain services, then the one that the configuration chooses for each of the facade's interfaces.
ServiceList DiscoverServices(PropertyTree& config, std::span<const CoreProperty> slots);

/// Puts each service after those it depends on. Returns false, after an error line, when a required one is missing or
/// there twice. Throws `InvalidOperationError` for a cycle or an unknown name.
bool OrderServices(ServiceList& services);

}  // namespace sw::Halvex
