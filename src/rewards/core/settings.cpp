/*
 * Finds the settings asset and answers from it which server to call and which login provider and
 * ad tracker to use. The asset is looked up on first use and kept in a static reference that later
 * calls share. The server addresses themselves come from the engine's `Settings`; the asset only
 * chooses between them.
 */
#include "rewards/core/settings.h"

#include "base/format.h"
#include "engine/assets/resources.h"
#include "engine/settings.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr auto resourceName = "TindraWeb3Settings";
constexpr auto defaultDevelopmentPort = "3000";

template <class T>
T& Required(BaseContainer<T>& container) {
    // An empty selection becomes an exception that names the missing interface, so callers get a
    // reference they need not test.
    T* implementation = container.GetInstance();
    if (!implementation) throw AbsentError("The settings select no usable " + ClassName(typeid(T)) + ".");
    return *implementation;
}

}  // namespace

void TindraWeb3Settings::Describe(TypeBuilder<TindraWeb3Settings>& type) {
    type.Base<Asset>();
    type.Field("iAdTracker", &TindraWeb3Settings::iAdTracker);
    type.Field("iLoginProvider", &TindraWeb3Settings::iLoginProvider);
    type.Field("serverEnv", &TindraWeb3Settings::serverEnv);
    type.Field("loginProviderSettings", &TindraWeb3Settings::loginProviderSettings);
    type.Field("debugMode", &TindraWeb3Settings::debugMode);
    type.Field("isBitcoinGame", &TindraWeb3Settings::isBitcoinGame);
}

Ref<TindraWeb3Settings> TindraWeb3Settings::Instance() {
    static Ref<TindraWeb3Settings> instance;
    // Runs whenever the reference is empty, so a failed lookup is logged and then tried again on
    // the next call.
    if (!instance) instance = Resources::Find<TindraWeb3Settings>(resourceName);
    if (!instance)
        EngineLog::Error(Format("The resource {0} is missing and cannot be made at run time.", resourceName));
    return instance;
}

ServerEnv TindraWeb3Settings::GetServerEnv() {
    // Needs the asset to be present, since the result of `Instance` is used without a test.
    return Instance()->serverEnv;
}

std::string TindraWeb3Settings::BaseUrl() {
    switch (GetServerEnv()) {
        case ServerEnv::Production: return ProductionUrl();
        case ServerEnv::Development:
            // The port falls back to 3000 when it is not set; the host has no fallback here. The
            // result ends in a slash.
            return Format("http://{0}:{1}/", Settings::Get("rewards.development_host"),
                          Settings::Find("rewards.development_port").value_or(defaultDevelopmentPort));
    }
    // The switch has no default, so a value that matches neither case arrives here and gives an
    // empty address.
    EngineLog::Error(Format("No server url for: {0}", GetServerEnv()));
    return {};
}

std::string TindraWeb3Settings::ProductionUrl() {
    return Settings::Get("rewards.production_url");
}

bool TindraWeb3Settings::IsBitcoinGame() {
    const auto settings = Instance();
    // A missing asset counts as a Bitcoin game.
    return !settings || settings->isBitcoinGame;
}

bool TindraWeb3Settings::IsDebugMode() {
    return Instance()->debugMode;
}

ILoginProvider& TindraWeb3Settings::LoginProvider() {
    return Required(Instance()->iLoginProvider);
}

IAdTracker& TindraWeb3Settings::AdTracker() {
    return Required(Instance()->iAdTracker);
}

}  // namespace sw::TindraWeb3SDK
