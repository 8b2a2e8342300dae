/*
 * Fetches the advertising id from the platform and shares one answer among the callers who asked
 * while it was under way. `GetAdvertisingIdInfoAsync` starts a fetch unless one is pending. The
 * Android listener turns the plug-in's reply into an `AdvertisingIdInfo`, moves to the main thread
 * and hands it to the service found through `Core`. There `OnAdvertisingIdInfoReceived` updates
 * the cached status, raises the change event and then completes the waiting tasks.
 */
#include "framework/services/advertising_id/advertising_id_service.h"

#include "base/class_name.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "framework/utility/thread_utility.h"
#include "platform/plugin_bridge.h"

namespace sw::Halvex {
namespace {

struct AndroidAdvertisingIdNativeProxy : Platform::PluginObject {
    AndroidAdvertisingIdNativeProxy() : PluginObject("com.halvex.gaid.engineproxy.EngineProxyListener") {
        Define("AdvertisingIdInfoReceived", &AdvertisingIdInfoReceived);
    }

    static void AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, std::optional<std::string> id,
                                          std::optional<std::string> errorMessage) {
        Log::InfoFormat("{0}::AdvertisingIdInfoReceived isLimitAdTrackingEnabled: {1} id: {2} errorMessage: {3}",
                        "AndroidAdvertisingIdNativeProxy", isLimitAdTrackingEnabled, id, errorMessage);
        // A reply of true with neither id nor message becomes an empty id, `Denied` and an empty
        // error message.
        const AdvertisingIdInfo info{
            .isSupported = true,
            .id = id.value_or(""),
            .consentStatus = isLimitAdTrackingEnabled ? ConsentStatus::Denied : ConsentStatus::Granted,
            .errorMessage = errorMessage.value_or("")};
        ThreadUtility::ExecuteOnMainThread([info] {
            // The service is looked up only once the main thread runs this, as it may be gone by
            // then. In that case the answer is dropped.
            if (const Ref service = Core::GetService<AdvertisingIdService>())
                service->OnAdvertisingIdInfoReceived(info);
        });
    }
};

}  // namespace

void IAdvertisingIdService::Describe(TypeBuilder<IAdvertisingIdService>& type) {
    DescribeService(type).Identifying();
}

void AdvertisingIdConfigNode::Describe(TypeBuilder<AdvertisingIdConfigNode>& type) {
    type.Base<ConfigNode>();
    type.Field("maskAdvertisingIdConsentValueWhenNotRequired",
               &AdvertisingIdConfigNode::maskAdvertisingIdConsentValueWhenNotRequired);
    type.Field("editorAdvertisingIdConsentStatus", &AdvertisingIdConfigNode::editorAdvertisingIdConsentStatus);
    type.Field("editorAdvertisingId", &AdvertisingIdConfigNode::editorAdvertisingId);
}

void AdvertisingIdService::Describe(TypeBuilder<AdvertisingIdService>& type) {
    DescribeService<IAdvertisingIdService>(type);
}

Task<AdvertisingIdInfo> AdvertisingIdService::GetAdvertisingIdInfoAsync() {
    Log::InfoFormat("{0}::GetAdvertisingIdInfo", ClassName(typeid(*this)));
    // Callers that come while the flag is set skip the fetch and wait on the same source. A new
    // source is put in place before the fetch, so that the answer completes the task these callers
    // hold.
    if (!awaitingNativeResponse) {
        awaitingNativeResponse = true;
        taskCompletionSource = {};
        try {
            FetchAdvertisingIdInfo();
        } catch (...) {
            // No answer follows a failed fetch. If the flag stayed set, later calls would join a
            // request that never ends.
            awaitingNativeResponse = false;
            throw;
        }
    }
    co_return co_await taskCompletionSource.GetTask();
}

ConsentStatus AdvertisingIdService::GetCachedConsentStatus() const {
    return cachedAdvertisingIdInfo ? cachedAdvertisingIdInfo->consentStatus : ConsentStatus::Unknown;
}

void AdvertisingIdService::OnAdvertisingIdInfoReceived(const AdvertisingIdInfo& info) {
    Log::InfoFormat("{0}::OnAdvertisingIdInfoReceived AdvertisingIdInfo.ConsentStatus: {1} AdvertisingIdInfo.Id: {2}",
                    ClassName(typeid(*this)), info.consentStatus, info.id);
    // Only the status is compared. If `Granted` with id "A" is followed by `Granted` with id "B",
    // the cache keeps "A" and no event is raised, but the waiting callers still get "B".
    if (!cachedAdvertisingIdInfo || cachedAdvertisingIdInfo->consentStatus != info.consentStatus) {
        cachedAdvertisingIdInfo = info;
        consentStatusChanged.Raise(info.consentStatus);
    }
    // Those who wait go on inside `SetResult`, and may ask again.
    awaitingNativeResponse = false;
    // A copy completes the tasks, because a caller that asks again from inside `SetResult`
    // replaces the member with a new source.
    TaskSource(taskCompletionSource).SetResult(info);
}

void AndroidAdvertisingIdService::Describe(TypeBuilder<AndroidAdvertisingIdService>& type) {
    DescribeService<IAdvertisingIdService>(type);
}

void AndroidAdvertisingIdService::FetchAdvertisingIdInfo() {
    Log::InfoFormat("{0}::FetchAdvertisingIdInfo", "AndroidAdvertisingIdService");
    const Platform::PluginObject listener = AndroidAdvertisingIdNativeProxy();
    Platform::PluginClass("com.halvex.gaid.GoogleAdvertisingId").Call("fetchAdvertisingIdInfo", listener);
}

}  // namespace sw::Halvex
