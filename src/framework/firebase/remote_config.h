#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/task.h"
#include "framework/core/service.h"

namespace sw::Halvex {

using RemoteConfigValues = OrderedMap<std::string, std::string>;

/// What the remote-configuration service and the implementation behind it both offer. A fetch joins the one that is
/// under way. All of it, answers included, happens on the main thread.
class IRemoteConfigSource {
public:
    virtual ~IRemoteConfigSource() = default;

    virtual bool IsRemoteConfigInitialized() const = 0;
    bool IsRemoteConfigLoaded() const { return !RemoteConfig().empty(); }
    virtual bool IsFetching() const = 0;
    /// The last fetch's values, with later updates.
    virtual const RemoteConfigValues& RemoteConfig() const = 0;

    /// The only form that raises the two loading events.
    virtual void FetchRemoteConfig() = 0;
    /// A cancelled fetch calls neither. Either may be empty.
    virtual void FetchRemoteConfig(std::function<void(const RemoteConfigValues&)> successCallback,
                                   std::function<void()> failCallback) = 0;
    /// Gives nothing when the fetch fails or is cancelled.
    virtual Task<std::optional<RemoteConfigValues>> FetchRemoteConfigAsync() = 0;

    // Static because the process has one remote configuration, which outlives a restart of the services.
    static inline Event<> firebaseRemoteConfigInitializedSuccessful;
    static inline Event<const RemoteConfigValues&> remoteConfigLoadingSucceeded;
    static inline Event<> remoteConfigLoadingFailed;
    /// With the changed keys, then the removed ones.
    static inline Event<const RemoteConfigValues&, const std::vector<std::string>&> remoteConfigUpdated;
};

class IFirebaseRemoteConfigService : public virtual ICoreService, public IRemoteConfigSource {
public:
    static void Describe(TypeBuilder<IFirebaseRemoteConfigService>& type);
};

}  // namespace sw::Halvex
