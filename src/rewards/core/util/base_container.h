#pragma once

#include <memory>
#include <string>

#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

namespace detail {
/// Null, after logging why, unless `className` is a registered class that can be created and is a `contract`.
Instance CreateImplementation(const std::string& className, const Type& contract);
}  // namespace detail

/// Hands out the one implementation of a contract, created by class name on first use.
template <class T>
class BaseContainer {
public:
    static void Describe(TypeBuilder<BaseContainer>& type) {
        type.Field("lastSelectedScriptName", &BaseContainer::lastSelectedScriptName);
    }

    /// Null when the class cannot be created; the next call tries, and logs, again.
    T* GetInstance() {
        if (!instance) {
            instance = detail::CreateImplementation(lastSelectedScriptName, TypeOf<T>()).template AsShared<T>();
        }
        return instance.get();
    }

    /// Without namespaces.
    std::string lastSelectedScriptName;

private:
    std::shared_ptr<T> instance;
};

}  // namespace sw::TindraWeb3SDK
