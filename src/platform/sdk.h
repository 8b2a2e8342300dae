#pragma once

#include <memory>
#include <type_traits>

#include "base/class_name.h"
#include "base/error.h"
#include "base/immortal.h"

namespace sw::Platform {

namespace detail {
template <class Interface>
std::shared_ptr<Interface>& Provided() {
    static Immortal<std::shared_ptr<Interface>> provided;
    return *provided;
}
}  // namespace detail

/// Installs the implementation of an outside SDK's interface, or with null removes it. Call it at start-up and
/// shut-down, while no other thread uses the SDK.
template <class Interface>
void Provide(std::type_identity_t<std::shared_ptr<Interface>> implementation) {
    detail::Provided<Interface>() = std::move(implementation);
}

/// Null when this build has no such SDK.
template <class Interface>
Interface* FindSdk() {
    return detail::Provided<Interface>().get();
}

/// Throws `InvalidOperationError` when this build has no such SDK.
template <class Interface>
Interface& Sdk() {
    if (Interface* sdk = FindSdk<Interface>()) return *sdk;
    throw InvalidOperationError("No implementation of " + ClassName(typeid(Interface)) + " is installed.");
}

}  // namespace sw::Platform
