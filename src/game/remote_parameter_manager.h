#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/enum.h"
#include "engine/scene/component.h"

namespace sw::Game {

/// One remote parameter. Its authored value stays until a fetch brings a readable one.
struct RemoteParamterConfig {
    enum class ConfigType { STRING = 0, FLOAT = 1, BOOL = 2, INT = 3 };

    static void Describe(TypeBuilder<RemoteParamterConfig>& type);

    void FetchValue();

    std::string id;
    /// The key in the remote configuration.
    std::string firebaseId;
    ConfigType configType = ConfigType::STRING;
    std::string stringValue;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;
};

SW_DESCRIBE_ENUM(RemoteParamterConfig::ConfigType, STRING, FLOAT, BOOL, INT)

class RemoteParameterManager : public Component {
public:
    static void Describe(TypeBuilder<RemoteParameterManager>& type);

    static inline Ref<RemoteParameterManager> instance;

    /// Logs an error and gives null for an unknown id. The record lives as long as the manager.
    static RemoteParamterConfig* GetConfig(std::string_view id);

    std::vector<RemoteParamterConfig> remoteParameters;

protected:
    void OnCreated() override { instance = this; }
    void OnStarted() override;

private:
    void FetchAll();
};

}  // namespace sw::Game
