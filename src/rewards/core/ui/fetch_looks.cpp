/*
 * Switches a window between the objects for its fetch states.
 */
#include "rewards/core/ui/fetch_looks.h"

#include <array>
#include <utility>

namespace sw::TindraWeb3SDK {

void FetchLooks::Describe(TypeBuilder<FetchLooks>& type) {
    type.Field("loading", &FetchLooks::loading);
    type.Field("ready", &FetchLooks::ready);
    type.Field("empty", &FetchLooks::empty);
    type.Field("failed", &FetchLooks::failed);
}

void FetchLooks::Show(FetchState state) const {
    // Must keep the order of FetchState, whose value is the index. Objects are compared, not
    // positions, so one shared by two states stays on for both.
    const std::array looks{loading, ready, empty, failed};
    for (const Ref<SceneObject>& look : looks) {
        if (look) look->SetActive(look == looks[std::to_underlying(state)]);
    }
}

}  // namespace sw::TindraWeb3SDK
