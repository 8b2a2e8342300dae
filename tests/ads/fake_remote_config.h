/*
 * Holds back the answers to callback fetches until a test calls Answer, which stores the new
 * values and passes them to the waiting callbacks before it returns. As long as a callback waits,
 * the service reports that it is fetching.
 */
#pragma once

#include "framework/core/service_declaration.h"
#include "framework/firebase/remote_config.h"

namespace sw::test {

/// Answers its fetches when the test says so.
class FakeRemoteConfig final : public Halvex::CoreService, public Halvex::IFirebaseRemoteConfigService {
    using Values = Halvex::RemoteConfigValues;

public:
    static void Describe(TypeBuilder<FakeRemoteConfig>& type) {
        Halvex::DescribeService<IFirebaseRemoteConfigService>(type).Requires<>();
    }

    void Answer(Values newValues) {
        values = std::move(newValues);
        // The list is emptied before the calls, so a callback that fetches again waits for the
        // next Answer and does not disturb this loop.
        for (const auto& callback : std::exchange(waiting, {})) callback(values);
    }

    bool IsRemoteConfigInitialized() const override { return true; }
    bool IsFetching() const override { return !waiting.empty(); }
    const Values& RemoteConfig() const override { return values; }
    void FetchRemoteConfig() override {}
    // The failure callback is dropped, so a fetch here either succeeds or stays open.
    void FetchRemoteConfig(std::function<void(const Values&)> succeeded, std::function<void()>) override {
        waiting.push_back(std::move(succeeded));
    }
    // Does not wait for Answer but returns the current values, which are empty before the first
    // one.
    Task<std::optional<Values>> FetchRemoteConfigAsync() override { co_return values; }

private:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

    Values values;
    std::vector<std::function<void(const Values&)>> waiting;
};

}  // namespace sw::test
