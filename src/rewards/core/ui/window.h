#pragma once

#include <string>

#include "base/event.h"

namespace sw::TindraWeb3SDK {

/// A screen of the rewards client. Shows wait until the user is known, so they may take effect on a later frame; a
/// hide acts at once and calls off the shows that still wait.
class IWindow {
public:
    virtual ~IWindow() = default;

    /// `WillShow` and `WillHide` precede only `Show` and `Hide`, not their instant forms.
    Event<> WillShow;
    Event<> Shown;
    Event<> WillHide;
    /// Also raised for a window that was hidden already.
    Event<> Hidden;

    virtual bool IsInitialized() const = 0;
    virtual const std::string& Id() const = 0;

    virtual void Show() = 0;
    virtual void ShowInstant() = 0;
    virtual void Hide() = 0;
    virtual void HideInstant() = 0;
};

/// What the manager and the navigation bar call. Not for feature code: it bypasses the history.
class IInternalWindow {
public:
    virtual ~IInternalWindow() = default;

    virtual void ReadyWindow() = 0;
    virtual void ShowInternal() = 0;
    /// At once, and without the guest gate.
    virtual void ShowInstantInternal() = 0;
    virtual void HideInternal() = 0;
    virtual void HideInstantInternal() = 0;
};

}  // namespace sw::TindraWeb3SDK
