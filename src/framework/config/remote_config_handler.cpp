#include "framework/config/remote_config_handler.h"

#include "base/type_builder.h"
#include "framework/config/config_tools.h"
#include "framework/core/core.h"
#include "framework/core/extension_services.h"

namespace sw::Halvex {

void PluginsRemoteHandlerConfig::Describe(TypeBuilder<PluginsRemoteHandlerConfig>& type) {
    type.Base<ConfigNode>();
    type.Field("coreDiffKey", &PluginsRemoteHandlerConfig::coreDiffKey);
}

void PluginsRemoteConfigHandler::Describe(TypeBuilder<PluginsRemoteConfigHandler>& type) {
    type.Name("Halvex.Initialization.PluginsRemoteConfigHandler").Base<IRemoteConfigHandler>();
}

void PluginsRemoteConfigHandler::Initialize(std::function<void()> configDownloadedCallback) {
    coreDiffKey = Core::GetConfigNode<PluginsRemoteHandlerConfig>()->coreDiffKey;
    if (!coreDiffKey.empty()) {
        Core::initializationSucceeded.Subscribe(this, &PluginsRemoteConfigHandler::OnCoreInitialized);
    }
    if (configDownloadedCallback) configDownloadedCallback();
}

void PluginsRemoteConfigHandler::Deinitialize(std::function<void()> callback) {
    Core::initializationSucceeded.UnsubscribeAll(this);
    if (Core::plugins) {
        Core::plugins->initialized.UnsubscribeAll(this);
        Core::plugins->GetConfig().newConfigDownloaded.UnsubscribeAll(this);
    }
    if (callback) callback();
}

void PluginsRemoteConfigHandler::OnCoreInitialized() {
    if (!Core::plugins) return;
    if (Core::plugins->IsInitialized()) return OnPluginsInitialized();
    Core::plugins->initialized.Subscribe(this, &PluginsRemoteConfigHandler::OnPluginsInitialized);
}

void PluginsRemoteConfigHandler::OnPluginsInitialized() {
    Core::plugins->initialized.UnsubscribeAll(this);
    TryApplyDiff();
    Core::plugins->GetConfig().newConfigDownloaded.Subscribe(this, &PluginsRemoteConfigHandler::TryApplyDiff);
}

void PluginsRemoteConfigHandler::TryApplyDiff() {
    const std::string diff = Core::plugins->GetConfig().GetParameter(coreDiffKey, "");
    if (!diff.empty()) ConfigTools::ApplyPatch(diff, true);
}

}  // namespace sw::Halvex
