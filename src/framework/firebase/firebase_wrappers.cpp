#include "framework/firebase/firebase_wrappers.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {
namespace {

template <class Interface>
Interface& SharedImplementation(const char* errorWhenMissing) {
    static Immortal<std::shared_ptr<Interface>> shared;
    if (!*shared) {
        const auto types = ReflectionUtility::GetInheritingTypes(TypeOf<Interface>());
        if (types.empty()) throw InvalidOperationError(errorWhenMissing);
        *shared = types.front()->template Create<Interface>();
        Log::InfoFormat("Created: {0}", types.front()->FullName());
    }
    return **shared;
}

}  // namespace

IFirebase& FirebaseWrapper::Firebase() {
    return SharedImplementation<IFirebase>("No Firebase implementation found.");
}

IFirebaseRemoteConfig& FirebaseRemoteConfigWrapper::FirebaseRemoteConfig() {
    return SharedImplementation<IFirebaseRemoteConfig>("No Firebase Remote Config implementation found.");
}

}  // namespace sw::Halvex
