#pragma once

#include <map>
#include <string>

#include "base/class_name.h"
#include "base/enum.h"
#include "engine/assets/asset.h"
#include "engine/log/engine_log.h"
#include "rewards/core/session/ad_tracker.h"
#include "rewards/core/session/login_provider.h"
#include "rewards/core/util/base_container.h"

namespace sw::TindraWeb3SDK {

enum class ServerEnv { Development = 0, Production = 1 };
SW_DESCRIBE_ENUM(ServerEnv, Development, Production)

/// The rewards client's configuration, the resource "TindraWeb3Settings". Hosts and keys are in `Settings`.
class TindraWeb3Settings final : public Asset {
public:
    static void Describe(TypeBuilder<TindraWeb3Settings>& type);

    /// Loaded on first use. Absent, after an error line, when the resource is missing.
    static Ref<TindraWeb3Settings> Instance();

    static ServerEnv GetServerEnv();
    /// Of the chosen environment. Ends in "/".
    static std::string BaseUrl();
    static std::string ProductionUrl();
    /// Also true without the asset.
    static bool IsBitcoinGame();
    static bool IsDebugMode();

    /// What the containers hold. They throw `AbsentError` when the selected class cannot be created.
    static ILoginProvider& LoginProvider();
    static IAdTracker& AdTracker();

    /// Null when there is none.
    template <class T>
    T* GetInstance() {
        if constexpr (std::same_as<T, ILoginProvider>) {
            return iLoginProvider.GetInstance();
        } else if constexpr (std::same_as<T, IAdTracker>) {
            return iAdTracker.GetInstance();
        } else {
            EngineLog::Warning("No BaseContainer found for interface " + ClassName(typeid(T)));
            return nullptr;
        }
    }

    BaseContainer<IAdTracker> iAdTracker;
    BaseContainer<ILoginProvider> iLoginProvider;
    ServerEnv serverEnv = ServerEnv::Development;
    std::map<std::string, std::string> loginProviderSettings;
    bool debugMode = false;
    bool isBitcoinGame = true;
};

}  // namespace sw::TindraWeb3SDK
