/*
 * Shows copies of templates above the game and finds objects and buttons in them by name. An
 * Overlay hides and destroys its copy when it is destroyed, while the mark has no owner here and
 * stays.
 */
#include "sandbox/ui/overlay.h"

#include "engine/assets/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"

namespace sw::Sandbox {
namespace {

Ref<SceneObject> Show(const std::string& templateName) {
    const Ref copy = Resources::LoadTemplate(templateName)->Copy();
    Scenes::KeepAcrossLoads(*copy);
    return copy;
}

}  // namespace

Overlay::Overlay(const std::string& templateName) : root(Show(templateName)) {}

Overlay::~Overlay() {
    if (!root) return;
    root->SetActive(false);
    root->Destroy();
}

SceneObject& Overlay::Find(std::string_view name) const {
    if (const Ref found = root->FindDescendant(name)) return *found;
    throw ArgumentError(root->name + " has no object named " + std::string(name) + ".");
}

// Throws as Find does when the button is missing. The subscription is made in the overlay's name.
void Overlay::OnClick(std::string_view button, std::function<void()> handler) const {
    Find<Button>(button).onClick.Subscribe(this, std::move(handler));
}

void ShowMark() {
    Show("sandbox/mark");
}

}  // namespace sw::Sandbox
