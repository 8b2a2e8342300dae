/*
 * Registers the marker's base type and its text field, under the name satsAmount.
 */
#include "rewards/home/overview/ui_sats_marker.h"

#include "base/type_builder.h"
#include "engine/ui/text.h"

namespace sw::Game {

void UISatsMarker::Describe(TypeBuilder<UISatsMarker>& type) {
    type.Base<Component>();
    type.Field("satsAmount", &UISatsMarker::satsAmount);
}

}  // namespace sw::Game
