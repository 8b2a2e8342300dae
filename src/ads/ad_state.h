#pragma once

#include <cstdint>

#include "base/enum.h"
#include "base/event.h"

namespace sw::Halvex::Advertisements {

enum class AdState : std::int32_t {
    PreInitialization,
    Preparing,
    PrepareFailed,
    Ready,
    WillShow,
    Showing,
    ShowFailed,
    Clicked,
    /// Banners only.
    Hidden,
    Finished,
    /// Of a controller without a current provider.
    Default,
};
SW_DESCRIBE_ENUM(AdState, PreInitialization, Preparing, PrepareFailed, Ready, WillShow, Showing, ShowFailed, Clicked,
                 Hidden, Finished, Default)

class IAdState {
public:
    virtual ~IAdState() = default;
    virtual AdState State() const = 0;

    /// Also raised when the state is set to what it was.
    Event<AdState> stateChanged;
};

}  // namespace sw::Halvex::Advertisements
