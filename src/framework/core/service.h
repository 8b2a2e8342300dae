#pragma once

#include <functional>

#include "base/event.h"
#include "base/type.h"

// To describe a service or its interface, see framework/core/service_declaration.h.
namespace sw::Halvex {

class ICoreServiceBase {
public:
    virtual ~ICoreServiceBase() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

/// Every registered class of this kind is started by `Core`. Service interfaces derive from it virtually.
class ICoreService : public ICoreServiceBase {};

/// What the two kinds of service share. A stopped service ends its life at once, and with it its subscriptions, tasks
/// and handles; it is freed a frame later, since it may be the one that asked for the stop.
class ServiceBase : public Tracked, public virtual ICoreService {
public:
    static void Describe(TypeBuilder<ServiceBase>& type);

    bool IsInitialized() const override { return isInitialized; }

protected:
    /// Both warn when they say no.
    bool MayInitialize() const;
    bool MayDeinitialize() const;

    bool isInitialized = false;

private:
    friend class CoreServiceInitializer;
};

/// A service that has started when `OnInitialize` returns. Throwing from it is a failed start.
class CoreService : public ServiceBase {
public:
    void Initialize() final;
    void Deinitialize() final;

protected:
    virtual void OnInitialize() = 0;
    virtual void OnDeinitialize() = 0;
};

class IAsyncCoreService {
public:
    virtual ~IAsyncCoreService() = default;

    Event<> willInitialize;
    Event<> initializationSucceeded;
    Event<> initializationFailed;
    Event<> willDeinitialize;
    Event<> deinitialized;
};

/// A service that reports its start and its stop through callbacks, at once or later, on the main thread.
/// The next service waits for it.
class AsyncCoreService : public ServiceBase, public IAsyncCoreService {
public:
    void Initialize() final;
    void Deinitialize() final;

protected:
    virtual void OnInitialize(std::function<void(bool succeeded)> callback) = 0;
    virtual void OnDeinitialize(std::function<void()> callback) = 0;
};

}  // namespace sw::Halvex
