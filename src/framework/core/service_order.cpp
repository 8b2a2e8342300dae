/*
 * Collects the services to start and sorts them by their declared dependencies. `DiscoverServices`
 * builds an initializer for each plain class found and at most one for each facade interface,
 * which is one whose declaration has a type key. `OrderServices` turns each declaration into
 * initializers from that list, checks the required ones and sorts. It needs the whole list, since
 * a required service left out of it counts as missing.
 */
#include "framework/core/service_order.h"

#include <algorithm>

#include "base/text.h"
#include "framework/logging/log.h"
#include "framework/utility/extension_methods.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {
namespace {

using Types = std::vector<const Type*>;

Types FacadeInterfaces() {
    Types interfaces = ReflectionUtility::GetInheritingTypes(TypeOf<ICoreService>(),
                                                             {.includeAbstract = true, .includeInterfaces = true});
    std::erase_if(interfaces, [](const Type* type) { return !ServiceDeclaration::Of(*type).serviceTypeKey; });
    return interfaces;
}

// Null means that this interface gets no service, and the caller skips it. A name that is
// configured but unknown is logged and not replaced by the default type.
const Type* ConfiguredType(const Type& facadeInterface, PropertyTree& config) {
    const ServiceTypeKey& key = ServiceDeclaration::Of(facadeInterface).serviceTypeKey.value();
    const std::string name = config.GetProperty(key.typeKey, "")->Value();
    // "null" is what a withdrawn patch leaves behind.
    if (name.empty() || name == "null") return ReflectionUtility::GetTypeIncludingFormerNames(key.defaultType);

    const Type* type = ReflectionUtility::GetTypeIncludingFormerNames(name);
    if (!type) {
        Log::ErrorFormat(
            "The reflected type {0} was not found in Assembly. This might have happened because of namespace change. "
            "Please verify your 'Services Facade Config'",
            name);
    }
    return type;
}

Types Resolve(const std::optional<ServiceReferences>& references) {
    Types types;
    for (const ServiceReference& reference : references.value_or(ServiceReferences())) {
        types.push_back(&reference.Resolve());
    }
    return types;
}

ServiceList Matching(const ServiceList& services, const Types& types) {
    ServiceList matches;
    std::ranges::copy_if(services, std::back_inserter(matches), [&](const auto& service) {
        return std::ranges::any_of(types, [&](const Type* type) { return service->Matches(*type); });
    });
    return matches;
}

bool CheckRequirements(const CoreServiceInitializer& service, const Types& required, const ServiceList& services) {
    std::vector<std::string> missing;
    std::string redundant;
    for (const Type* type : required) {
        // Types are matched one at a time so that the matches can be counted: none is missing, one
        // is right, two or more are redundant. With A and B required and two services that match
        // only B, A is listed as missing and B with both class names.
        const ServiceList matches = Matching(services, {type});
        if (matches.empty()) missing.push_back(Format("'{0}'", type->FullName()));
        if (matches.size() < 2) continue;
        redundant += Format("\n'{0}': ", type->FullName());
        for (const auto& match : matches) redundant += Format("'{0}', ", match->ServiceType().FullName());
    }
    if (missing.empty() && redundant.empty()) return true;

    Log::Error([&] {
        std::string text = Format("Cannot Initialize Core. Services required by '{0}' are not set up correctly.",
                                  service.ServiceType().FullName());
        if (!missing.empty()) text += Format("\nMissing required services: {0}.", Join(missing, ", "));
        if (!redundant.empty()) text += "\nRedundant implementations found of required service types:" + redundant;
        return text +
               "\nCheck Service Facade Config Node, install missing services or remove redundant implementations of "
               "services.";
    });
    return false;
}

}  // namespace

ServiceList DiscoverServices(PropertyTree& config, std::span<const CoreProperty> slots) {
    ServiceList services;
    const auto add = [&](const Type& type, const Type& identity) {
        // The initializer gets a pointer into `slots`, or null when no slot has this identity, so
        // the slots must stay in place as long as it uses them.
        const auto slot = std::ranges::find(slots, &identity, &CoreProperty::type);
        services.push_back(
            std::make_shared<CoreServiceInitializer>(type, identity, slot != slots.end() ? &*slot : nullptr));
    };

    const Types facadeInterfaces = FacadeInterfaces();
    // Classes behind a facade interface are left out here; otherwise those that the configuration
    // did not choose would be added too, and the chosen one twice.
    for (const Type* type :
         ReflectionUtility::GetInheritingTypes(TypeOf<ICoreService>(), {.excludingDerivingFrom = facadeInterfaces})) {
        add(*type, ServiceDeclaration::IdentityOf(*type));
    }
    for (const Type* facadeInterface : facadeInterfaces) {
        if (const Type* type = ConfiguredType(*facadeInterface, config)) add(*type, *facadeInterface);
    }
    return services;
}

bool OrderServices(ServiceList& services) {
    const ServiceList facadeServices = Matching(services, FacadeInterfaces());
    bool areRequirementsMet = true;
    const auto dependenciesOf = [&](const std::shared_ptr<CoreServiceInitializer>& service) {
        const ServiceDeclaration& declaration = service->Declaration();
        // The default rule. The service is taken out of its own dependencies, or a facade service
        // would wait for itself. Two facade services that both declare nothing depend on each
        // other, which is a cycle. A declared but empty list skips this branch.
        if (!declaration.requiredServices && !declaration.initializeAfterServices) {
            ServiceList others = facadeServices;
            std::erase(others, service);
            return others;
        }
        const Types required = Resolve(declaration.requiredServices);
        ServiceList dependencies = Matching(services, Resolve(declaration.initializeAfterServices));
        std::ranges::copy(Matching(services, required), std::back_inserter(dependencies));
        // `&=` does not stop at the first failure, so the problems of every service checked are
        // logged. A missing service adds no dependency, and the sort can go on.
        areRequirementsMet &= CheckRequirements(*service, required, services);
        return dependencies;
    };

    try {
        services = ExtensionMethods::TopologicalSort(services, dependenciesOf, true);
    } catch (const Error& error) {
        throw InvalidOperationError(
            Format("Core initialization failed. Cyclic dependency between services found. Details can be found in "
                   "inner exception:\n'{0}'",
                   error));
    }
    return areRequirementsMet;
}

}  // namespace sw::Halvex
