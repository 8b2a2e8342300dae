/*
 * Starts and stops services behind a check of `isInitialized`. The plain kind sets the flag as
 * soon as its hook returns; the asynchronous kind sets it when the hook's callback comes, and
 * raises events around the work.
 */
#include "framework/core/service.h"

#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"

namespace sw::Halvex {

void ServiceBase::Describe(TypeBuilder<ServiceBase>& type) {
    type.Base<ICoreService>();
}

bool ServiceBase::MayInitialize() const {
    if (isInitialized) {
        Log::WarningFormat("Cannot initialize service of type '{0}'. It's already initialized.",
                           InstanceOf(this).type->FullName());
    }
    return !isInitialized;
}

bool ServiceBase::MayDeinitialize() const {
    if (!isInitialized) {
        Log::WarningFormat("Cannot deinitialize service of type '{0}'. It is not initialized.",
                           InstanceOf(this).type->FullName());
    }
    return isInitialized;
}

void CoreService::Initialize() {
    if (!MayInitialize()) return;
    OnInitialize();
    isInitialized = true;
}

void CoreService::Deinitialize() {
    if (!MayDeinitialize()) return;
    OnDeinitialize();
    isInitialized = false;
}

void AsyncCoreService::Initialize() {
    if (!MayInitialize()) return;
    willInitialize.Raise();
    OnInitialize(WhileAlive(this, [this](bool succeeded) {
        // The flag is set before the event, so a listener that asks `IsInitialized` already gets
        // the outcome.
        isInitialized = succeeded;
        (succeeded ? initializationSucceeded : initializationFailed).Raise();
    }));
}

void AsyncCoreService::Deinitialize() {
    const auto finish = [this] {
        isInitialized = false;
        deinitialized.Raise();
    };
    // A service that is not initialized still raises `deinitialized`, without `willDeinitialize`,
    // so whoever waits for the stop gets an answer.
    if (!MayDeinitialize()) return finish();
    willDeinitialize.Raise();
    OnDeinitialize(WhileAlive(this, finish));
}

}  // namespace sw::Halvex
