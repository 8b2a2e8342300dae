/*
 * Keeps a list of authored parameters and overwrites their values from the remote configuration,
 * at start or as soon as that has been fetched. Other code reaches a parameter by id through the
 * static `GetConfig`.
 */
#include "game/remote_parameter_manager.h"

#include <algorithm>

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "game_framework/model/gateway/sdk_manager.h"

namespace sw::Game {
namespace {

using RemoteConfig = KVT::SDKManager::RemoteConfig;

}  // namespace

void RemoteParamterConfig::Describe(TypeBuilder<RemoteParamterConfig>& type) {
    type.Field("id", &RemoteParamterConfig::id);
    type.Field("firebaseId", &RemoteParamterConfig::firebaseId);
    type.Field("configType", &RemoteParamterConfig::configType);
    type.Field("stringValue", &RemoteParamterConfig::stringValue);
    type.Field("floatValue", &RemoteParamterConfig::floatValue);
    type.Field("intValue", &RemoteParamterConfig::intValue);
    type.Field("boolValue", &RemoteParamterConfig::boolValue);
}

void RemoteParamterConfig::FetchValue() {
    // The present value goes along as the fallback, and its type picks the kind of value asked
    // for. Only the field that `configType` names is touched.
    const auto fetch = [this](auto& value) { value = RemoteConfig::GetParameter(firebaseId, value); };
    switch (configType) {
        case ConfigType::STRING: return fetch(stringValue);
        case ConfigType::FLOAT: return fetch(floatValue);
        case ConfigType::BOOL: return fetch(boolValue);
        case ConfigType::INT: return fetch(intValue);
    }
}

void RemoteParameterManager::Describe(TypeBuilder<RemoteParameterManager>& type) {
    type.Base<Component>();
    type.Field("remoteParameters", &RemoteParameterManager::remoteParameters);
}

// Needs `instance`, which `OnCreated` sets. The first match wins if an id occurs twice. The result
// points into the vector, so adding or removing parameters may invalidate it.
RemoteParamterConfig* RemoteParameterManager::GetConfig(std::string_view id) {
    auto& parameters = instance->remoteParameters;
    const auto found = std::ranges::find(parameters, id, &RemoteParamterConfig::id);
    if (found != parameters.end()) return &*found;
    EngineLog::Error(Format("Could not find a remote parameter with ID: {0}", id));
    return nullptr;
}

void RemoteParameterManager::OnStarted() {
    if (RemoteConfig::isReady) return FetchAll();
    // Until the event comes, `GetConfig` hands out the authored values.
    RemoteConfig::onRemoteConfigFetched.Subscribe(this, &RemoteParameterManager::FetchAll);
}

void RemoteParameterManager::FetchAll() {
    for (RemoteParamterConfig& parameter : remoteParameters) parameter.FetchValue();
}

}  // namespace sw::Game
