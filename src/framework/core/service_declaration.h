#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/type_builder.h"
#include "framework/core/service.h"

// A service and its interface say in their `Describe` how they start:
//
//     void IFirebaseService::Describe(TypeBuilder<IFirebaseService>& type) {
//         DescribeService(type).Identifying().FailsTheStart();
//     }
//     void FirebaseService::Describe(TypeBuilder<FirebaseService>& type) {
//         DescribeService<IFirebaseService>(type).Requires<IConsentService>().After<IComponentHostService>();
//     }
//
// Only the class needs to be registered. A declaration is not inherited.
namespace sw::Halvex {

/// A dependency, given as a type or by name. It is resolved only when services are ordered, so that two services can
/// name each other.
struct ServiceReference {
    /// Throws `ArgumentError` for an unknown name.
    const Type& Resolve() const;

    const Type& (*type)() = nullptr;
    std::string name;
};
using ServiceReferences = std::vector<ServiceReference>;

struct ServiceTypeKey {
    /// The configuration path of the implementation's full name.
    std::string typeKey;
    /// Used when the configuration gives none.
    std::string defaultType;
};

/// A service that declares neither `Requires` nor `After` starts after all of the facade's services. `Requires<>()`
/// says that it needs none.
struct ServiceDeclaration {
    /// Each must be the class or the identity of exactly one service, or the start fails.
    template <class... Services>
    ServiceDeclaration& Requires() {
        requiredServices = ServiceReferences{{&TypeOf<Services>}...};
        return *this;
    }
    /// Those that are the class or identity of no service have no effect.
    template <class... Services>
    ServiceDeclaration& After() {
        initializeAfterServices = ServiceReferences{{&TypeOf<Services>}...};
        return *this;
    }
    ServiceDeclaration& Requires(const std::vector<std::string>& typeNames);
    ServiceDeclaration& After(const std::vector<std::string>& typeNames);
    /// The older forms, which count only where the newer ones are not declared.
    ServiceDeclaration& RequiredModules(const std::vector<std::string>& typeNames);
    ServiceDeclaration& InitializeAfterModules(const std::vector<std::string>& typeNames);

    /// On an interface: it is the identity of the services that implement it.
    ServiceDeclaration& Identifying();
    /// On a registered interface: the configuration chooses its one implementation. `key` is below
    /// "servicesFacade/servicesConfig".
    ServiceDeclaration& TypeKey(std::string_view key, std::string defaultType = {});
    /// Whether a failure of the service fails the framework's start. The identity's word holds over the class's.
    ServiceDeclaration& FailsTheStart(bool fails = true);
    /// On an interface's older name: as a dependency it matches every service related to it by inheritance.
    ServiceDeclaration& Obsolete();

    /// Empty for a type that declared nothing.
    static const ServiceDeclaration& Of(const Type& type);
    /// The first of the service's interfaces that is identifying, or else its class.
    static const Type& IdentityOf(const Type& service);
    static ServiceDeclaration& Begin(const std::type_info& type, std::vector<const Type*> bases);

    std::optional<ServiceReferences> requiredServices;
    std::optional<ServiceReferences> initializeAfterServices;
    std::optional<ServiceTypeKey> serviceTypeKey;
    std::optional<bool> failCoreInitializationOnServiceInitializationFail;
    bool isIdentifying = false;
    bool isObsolete = false;
    std::vector<const Type*> bases;
};

/// `Interfaces` are those by which the service is identified or discovered.
template <class... Interfaces, class T>
ServiceDeclaration& DescribeService(TypeBuilder<T>& type) {
    type.template Base<Interfaces..., ICoreService>();
    return ServiceDeclaration::Begin(typeid(T), {&TypeOf<Interfaces>()...});
}

}  // namespace sw::Halvex
