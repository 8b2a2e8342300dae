/*
 * Fetches remote settings into one cached text map and reads typed parameters from it, with the
 * caller's default for a key that is absent or cannot be parsed. Initialize publishes a new
 * remoteConfigFetched, waits for the fetch and hands over to the success or failure handler, which
 * sets the result. A failure schedules another Initialize after a delay, so attempts repeat until
 * one succeeds.
 */
#include "base/format.h"
#include "base/parse.h"
#include "engine/log/engine_log.h"
#include "engine/storage/preferences.h"
#include "framework/firebase/remote_config.h"
#include "game_framework/model/gateway/running_service.h"
#include "game_framework/model/gateway/sdk_manager.h"

namespace sw::KVT {
namespace {

using Halvex::IFirebaseRemoteConfigService;

constexpr std::string_view firstLoadKey = "FIRST_LOAD";
constexpr double retrySeconds = 10;

Platform::TextMap cachedConfigs;

// Replaces the whole map, so a key missing from the update falls back to its default from then on.
void TakeUpdatedValues(const Halvex::RemoteConfigValues& values, const std::vector<std::string>&) {
    cachedConfigs = values;
}

// The pointer leads into cachedConfigs and holds until the map is next replaced, so callers use it
// at once and do not keep it.
const std::string* FindParameter(std::string_view key) {
    const auto found = cachedConfigs.find(key);
    if (found != cachedConfigs.end()) return &found->second;
    EngineLog::Error(Format("Failed to get {0} from remote config", key));
    return nullptr;
}

// An absent key and an unreadable text both give the default but log different errors: the text
// "soon", read as an int with default 30, logs a parse error and gives 30.
template <class T>
T ParseParameter(std::string_view key, T defaultValue, std::optional<T> (*parse)(std::string_view), const char* kind) {
    const std::string* text = FindParameter(key);
    if (!text) return defaultValue;
    const std::optional<T> value = parse(*text);
    if (!value) EngineLog::Error(Format("Failed to parse {0} as {1}", key, kind));
    return value.value_or(defaultValue);
}

Task<> FetchAgainLater() {
    co_await Delay(retrySeconds);
    SDKManager::RemoteConfig::Initialize();
}

}  // namespace

Task<bool> SDKManager::RemoteConfig::Initialize() {
    remoteConfigFetched = TaskSource<bool>();
    // A retry after a failure makes the next one; this fetch ends with its own.
    const TaskSource<bool> fetched = remoteConfigFetched;
    // Stays empty without a running service, which then counts as a failed fetch and is tried
    // again later.
    std::optional<Halvex::RemoteConfigValues> configs;
    // The form with callbacks would leave start-up waiting for ever on a cancelled fetch.
    if (const auto service = RunningService<IFirebaseRemoteConfigService>()) {
        configs = co_await service->FetchRemoteConfigAsync();
    }
    if (configs) {
        OnFetchSuccess(*configs);
    } else {
        OnFetchFail();
    }
    co_return co_await fetched.GetTask();
}

void SDKManager::RemoteConfig::OnFetchSuccess(const Platform::TextMap& configs) {
    // A subscriber below may start the next fetch.
    const TaskSource<bool> fetched = remoteConfigFetched;
    cachedConfigs = configs;
    // A later successful fetch comes through here again; removing the handler first keeps it from
    // being subscribed twice.
    IFirebaseRemoteConfigService::remoteConfigUpdated.Unsubscribe(&TakeUpdatedValues);
    IFirebaseRemoteConfigService::remoteConfigUpdated.Subscribe(&TakeUpdatedValues);
    // Set before the event, so that subscribers who test it find it true.
    isReady = true;
    Guarded([] { onRemoteConfigFetched.Raise(); });
    // The flag means that the event was already sent: 1 keeps later launches from logging it
    // again.
    if (!FirstLoad()) {
        Analytics::LogEvent("First_Load");
        SetFirstLoad(true);
    }
    fetched.SetResult(true);
}

void SDKManager::RemoteConfig::OnFetchFail() {
    isReady = false;
    remoteConfigFetched.SetResult(false);
    FetchAgainLater();
}

const Platform::TextMap& SDKManager::RemoteConfig::CachedConfigs() {
    return cachedConfigs;
}

bool SDKManager::RemoteConfig::FirstLoad() {
    return Preferences::GetInt(firstLoadKey) == 1;
}

void SDKManager::RemoteConfig::SetFirstLoad(bool sent) {
    Preferences::SetInt(firstLoadKey, sent ? 1 : 0);
}

std::string SDKManager::RemoteConfig::GetParameter(std::string_view key, std::string defaultValue) {
    const std::string* text = FindParameter(key);
    return text ? *text : std::move(defaultValue);
}

bool SDKManager::RemoteConfig::GetParameter(std::string_view key, bool defaultValue) {
    return ParseParameter(key, defaultValue, TryParseBool, "bool");
}

int SDKManager::RemoteConfig::GetParameter(std::string_view key, int defaultValue) {
    return ParseParameter(key, defaultValue, TryParseInt, "a whole number");
}

float SDKManager::RemoteConfig::GetParameter(std::string_view key, float defaultValue) {
    return ParseParameter(key, defaultValue, TryParseFloat, "a number");
}

}  // namespace sw::KVT
