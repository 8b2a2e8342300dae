/*
 * Offers remote configuration as a framework service without keeping state of its own: each member
 * asks Shared() for the wrapper's object and passes the call on. The start and stop hooks do the
 * same, so that object is initialized and deinitialized along with the service. The Describe
 * functions register the interface, the config node and the service with the type system; for the
 * node, this decides which fields JSON can reach.
 */
#include "framework/firebase/remote_config_service.h"

#include "framework/core/component_host.h"
#include "framework/core/service_declaration.h"
#include "framework/firebase/firebase_wrappers.h"

namespace sw::Halvex {
namespace {

// Asked anew on each call. No member keeps the reference, so the service follows whatever object
// the wrapper returns at that moment.
IFirebaseRemoteConfig& Shared() {
    return FirebaseRemoteConfigWrapper::FirebaseRemoteConfig();
}

}  // namespace

void IFirebaseRemoteConfigService::Describe(TypeBuilder<IFirebaseRemoteConfigService>& type) {
    DescribeService(type).Identifying().FailsTheStart();
}

void FirebaseRemoteConfigConfigNode::Describe(TypeBuilder<FirebaseRemoteConfigConfigNode>& type) {
    using Node = FirebaseRemoteConfigConfigNode;
    type.Base<ConfigNode>();
    // These strings are the keys that JSON entries are matched against. After a rename, text with
    // the old key is skipped without a message.
    type.Field("delayFetchUntilConsent", &Node::delayFetchUntilConsent);
    type.Field("remoteConfigEditorMode", &Node::remoteConfigEditorMode);
    type.Field("appId", &Node::appId);
    type.Field("apiKey", &Node::apiKey);
    type.Field("projectId", &Node::projectId);
    type.Field("coreDiffKey", &Node::coreDiffKey);
}

void FirebaseRemoteConfigService::Describe(TypeBuilder<FirebaseRemoteConfigService>& type) {
    DescribeService<IFirebaseRemoteConfigService>(type).Requires<IFirebaseService, IComponentHostService>();
}

void FirebaseRemoteConfigService::OnInitialize() {
    Shared().Initialize();
}

void FirebaseRemoteConfigService::OnDeinitialize() {
    Shared().Deinitialize();
}

bool FirebaseRemoteConfigService::IsRemoteConfigInitialized() const {
    return Shared().IsRemoteConfigInitialized();
}

bool FirebaseRemoteConfigService::IsFetching() const {
    return Shared().IsFetching();
}

const RemoteConfigValues& FirebaseRemoteConfigService::RemoteConfig() const {
    return Shared().RemoteConfig();
}

void FirebaseRemoteConfigService::FetchRemoteConfig() {
    Shared().FetchRemoteConfig();
}

void FirebaseRemoteConfigService::FetchRemoteConfig(std::function<void(const RemoteConfigValues&)> successCallback,
                                                    std::function<void()> failCallback) {
    // Both callbacks are passed on as they come, an empty one included.
    Shared().FetchRemoteConfig(std::move(successCallback), std::move(failCallback));
}

Task<std::optional<RemoteConfigValues>> FirebaseRemoteConfigService::FetchRemoteConfigAsync() {
    return Shared().FetchRemoteConfigAsync();
}

}  // namespace sw::Halvex
