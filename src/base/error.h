#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sw {

/// The root of our exceptions.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// An argument that the operation cannot accept.
struct ArgumentError : Error {
    using Error::Error;
};

/// A call that the object's present state does not allow.
struct InvalidOperationError : Error {
    using Error::Error;
};

/// Text or data that does not have the expected form.
struct FormatError : Error {
    using Error::Error;
};

/// A well-formed number that does not fit its type.
struct OverflowError : Error {
    using Error::Error;
};

/// A file, folder or store that cannot be read or written.
struct IoError : Error {
    using Error::Error;
};

/// The use of an empty `Ref`, or of one whose target is destroyed.
struct AbsentError : Error {
    using Error::Error;
};

/// What awaiting a cancelled task throws. A task that lets it escape is cancelled, not faulted.
struct CancelledError : Error {
    CancelledError() : Error("The operation was cancelled.") {}
};

std::string MessageOf(const std::exception_ptr& error);

/// Where errors go that no caller can handle. The engine routes them to its log; until then, standard error.
using ErrorSink = void (*)(std::string_view message);
void SetErrorSink(ErrorSink sink);
void ReportError(std::string_view message);
void ReportException(const std::exception_ptr& error, std::string_view where = {});

/// Runs `action` and reports what it throws, so that a loop over other people's callbacks can go on.
/// Returns whether it ran to its end.
template <class Action>
bool Guarded(Action&& action, std::string_view where = {}) {
    try {
        action();
        return true;
    } catch (...) {
        ReportException(std::current_exception(), where);
        return false;
    }
}

}  // namespace sw
