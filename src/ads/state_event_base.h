#pragma once

#include "ads/ad_state.h"

namespace sw::Halvex::Advertisements {

/// The base of every provider.
class StateEventBase : public Tracked, public virtual IAdState {
public:
    AdState State() const override { return state; }

    /// Logs an `InvalidOperationError` from a listener; any other error reaches the caller.
    void SetState(AdState newState);
    void SetStateWithoutNotify(AdState newState);

protected:
    /// Notifies, and neither logs nor catches.
    void AssignState(AdState newState);

private:
    AdState state = AdState::PreInitialization;
};

}  // namespace sw::Halvex::Advertisements
