#include "rewards/features/register_types.h"

#include "base/type_registry.h"
#include "rewards/features/spin_wheel/lamps_controller.h"

namespace sw::TindraWeb3SDK {

void RegisterFeatureTypes(TypeRegistry& registry) {
    registry.Add<SpinWheel::UI::LampsController>();
}

}  // namespace sw::TindraWeb3SDK
