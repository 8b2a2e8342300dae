#pragma once

#include <exception>
#include <utility>

#include "base/error.h"
#include "base/event.h"

namespace sw::Halvex {

class PropertyTree;

/// Decides whether the framework's errors are thrown or only logged. Until the services start they are logged.
class Exceptions {
public:
    /// Follows "throwExceptions" of the "diagnostics" subtree; without the subtree or the value, errors are thrown.
    static void Initialize(const PropertyTree* diagnostics);
    static void Deinitialize();

    /// May return: the code after it must be able to go on.
    static void Throw(const std::exception_ptr& error);
    template <std::derived_from<std::exception> E>
    static void Throw(E error) {
        Throw(std::make_exception_ptr(std::move(error)));
    }

    /// For every error that is not thrown.
    static inline Event<const std::exception_ptr&> wouldThrow;
};

struct NotSupportedError : Error {
    using Error::Error;
};

}  // namespace sw::Halvex
