#pragma once

#include "framework/firebase/analytics.h"
#include "framework/firebase/remote_config.h"

// The two implementations that the services share with the remote-configuration handler, which runs before any service
// exists. Each is the first registered class of its kind, and lives as long as the process.
namespace sw::Halvex {

class IFirebase : public IFirebaseAnalytics {
public:
    virtual void SetSessionTimeoutDuration(std::int64_t seconds) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

class IFirebaseRemoteConfig : public IRemoteConfigSource {
public:
    virtual bool IsInitialized() const = 0;
    /// Returns at once; `firebaseRemoteConfigInitializedSuccessful` follows.
    virtual void Initialize() = 0;
    /// Cancels a running fetch, and keeps the values.
    virtual void Deinitialize() = 0;
};

struct FirebaseWrapper {
    /// Throws `InvalidOperationError` when there is none.
    static IFirebase& Firebase();
};

struct FirebaseRemoteConfigWrapper {
    /// Throws `InvalidOperationError` when there is none.
    static IFirebaseRemoteConfig& FirebaseRemoteConfig();
};

}  // namespace sw::Halvex
