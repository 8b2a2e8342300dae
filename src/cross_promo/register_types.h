#pragma once

namespace sw {
class TypeRegistry;
}

namespace sw::Halvex::CrossPromo {

void RegisterTypes(TypeRegistry& registry);
/// The service, which the application starts once it has a waterfall source to fill the queues.
void RegisterServiceTypes(TypeRegistry& registry);

}  // namespace sw::Halvex::CrossPromo
