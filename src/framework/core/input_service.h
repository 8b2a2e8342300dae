#pragma once

#include "framework/config/config_node.h"
#include "framework/core/service.h"

namespace sw {
class EventSystem;
}

namespace sw::Halvex {

class InputConfig final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "inputConfig";
    static constexpr std::string_view defaultNodeFileName = "Input Config Node";
    static void Describe(TypeBuilder<InputConfig>& type);
    std::string_view Key() const override { return configKey; }

    bool createEventSystem = true;
};

class IInputService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IInputService>& type);

    /// The dispatcher that the service created, if it did.
    virtual Ref<EventSystem> GetEventSystem() const = 0;
};

/// Creates the dispatcher of the canvas UI, without looking for one: scenes must not have their own.
class InputService final : public CoreService, public IInputService {
public:
    static void Describe(TypeBuilder<InputService>& type);

    Ref<EventSystem> GetEventSystem() const override { return eventSystem; }

private:
    void OnInitialize() override;
    void OnDeinitialize() override;

    Ref<EventSystem> eventSystem;
};

}  // namespace sw::Halvex
