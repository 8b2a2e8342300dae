/*
 * Keeps a provider's state and tells listeners about it. `SetState` adds logging and error
 * handling around `AssignState`, while `SetStateWithoutNotify` stores the value and raises
 * nothing.
 */
#include "ads/state_event_base.h"

#include "ads/advertisements_config.h"
#include "base/class_name.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"

namespace sw::Halvex::Advertisements {

void StateEventBase::SetState(AdState newState) {
    const std::string name = ClassName(typeid(*this));
    if (Core::GetConfigNode<AdvertisementsConfigNode>()->debugProviderStateChanges) {
        // A repeated state is merely logged here; it is still assigned and raised below.
        if (newState == state) {
            Log::InfoFormat("[Advertisements:{0}]: warning, state was already {1}", name, state);
        } else {
            Log::InfoFormat("[Advertisements:{0}]: {1} -> setting state {2} ", name, "SetState", newState);
        }
    }
    try {
        AssignState(newState);
    } catch (const InvalidOperationError& error) {
        Log::ErrorFormat("[Advertisements:{0}]: exception captured {1}", name, error);
    }
}

void StateEventBase::SetStateWithoutNotify(AdState newState) {
    // Logged before the assignment, because the line also prints the old state.
    Log::InfoFormat("[Advertisements:{0}] : {1} : {2}: was {3} [silent state change]", ClassName(typeid(*this)),
                    "SetState", newState, state);
    state = newState;
}

void StateEventBase::AssignState(AdState newState) {
    // Stored before the event, so a listener that reads `State` sees the new value, which also
    // stays if a listener throws.
    state = newState;
    stateChanged.Raise(newState);
}

}  // namespace sw::Halvex::Advertisements
