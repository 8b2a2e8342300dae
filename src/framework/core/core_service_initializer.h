#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/task.h"
#include "framework/core/service_declaration.h"

namespace sw::Halvex {

/// A static slot of the facade, found by its declared type. An empty instance clears it.
struct CoreProperty {
    const Type* type;
    std::function<void(const Instance&)> set;
};

/// Creates, starts and stops one service.
class CoreServiceInitializer final : public Tracked {
public:
    /// `slot` may be null, and outlives this.
    CoreServiceInitializer(const Type& serviceType, const Type& identifyingType, const CoreProperty* slot);

    const Type& ServiceType() const { return serviceType; }
    const Type& ServiceIdentifyingType() const { return serviceIdentifyingType; }
    const ServiceDeclaration& Declaration() const { return ServiceDeclaration::Of(serviceType); }
    bool FailCoreInitializationOnServiceInitializationFail() const;
    /// Whether a dependency on `type` means this service.
    bool Matches(const Type& type) const;
    std::string ToString() const;

    /// Null before it is created, and when the class is no service.
    ICoreService* ServiceInstance() const { return serviceInstance.get(); }
    bool IsServiceInitialized() const { return isServiceInitialized; }
    void CreateServiceInstance();
    void ClearServiceInstance();

    /// What the service throws is logged and counts as its failure.
    Task<bool> InitializeService();
    Task<> DeinitializeService();

private:
    const Type& serviceType;
    const Type& serviceIdentifyingType;
    const CoreProperty* corePropertyInfo;
    std::shared_ptr<ICoreService> serviceInstance;
    IAsyncCoreService* asyncService = nullptr;
    bool isServiceInitialized = false;
};

}  // namespace sw::Halvex
