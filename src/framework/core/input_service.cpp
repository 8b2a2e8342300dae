/*
 * Creates the UI's event dispatcher when the service starts, if the configuration asks for it, and
 * removes it when the service stops.
 */
#include "framework/core/input_service.h"

#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/logger_configurator.h"

namespace sw::Halvex {

void InputConfig::Describe(TypeBuilder<InputConfig>& type) {
    type.Base<ConfigNode>();
    type.Field("createEventSystem", &InputConfig::createEventSystem);
}

void IInputService::Describe(TypeBuilder<IInputService>& type) {
    DescribeService(type).TypeKey("inputServiceType", "Halvex.Input.InputService").FailsTheStart();
}

void InputService::Describe(TypeBuilder<InputService>& type) {
    type.Name("Halvex.Input.InputService");
    // No other service is required; the logger configurator merely comes first when both are
    // there.
    DescribeService<IInputService>(type).Requires<>().After<ILoggerConfiguratorService>();
}

void InputService::OnInitialize() {
    if (!Core::GetConfigNode<InputConfig>()->createEventSystem) return;
    const Ref<SceneObject> object = SceneObject::Create("Event System");
    // Otherwise the object would go away with the scene it was created in.
    Scenes::KeepAcrossLoads(*object);
    eventSystem = object->AddComponent<EventSystem>();
}

void InputService::OnDeinitialize() {
    // Empty when the configuration has turned the dispatcher off.
    if (!eventSystem) return;
    // It lasts until the frame's end, and a restart may create the next before then.
    eventSystem->Object().SetActive(false);
    eventSystem->Object().Destroy();
}

}  // namespace sw::Halvex
