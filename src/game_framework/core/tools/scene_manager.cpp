/*
 * Switches between groups of scene objects, each with an optional screen, and can let the camera
 * glide from the old view to the new one. `SetScene` finds the scene, activates its group and
 * deactivates the others, starts the glide, swaps the screens and runs the callbacks. It then
 * remembers the scene, whose camera and screen the next switch starts from.
 */
#include "game_framework/core/tools/scene_manager.h"

#include "base/format.h"
#include "engine/render/camera.h"

namespace sw::KVT {
namespace {

constexpr float glideSeconds = 0.5f;

Ref<SceneObject> CameraIn(Ref<SceneObject> group) {
    const auto camera = group ? group->GetComponentInChildren<Camera>() : nullptr;
    return camera ? &camera->Object() : nullptr;
}

}  // namespace

void SimpleSceneManager::Scene::Describe(TypeBuilder<Scene>& type) {
    type.Field("id", &Scene::id);
    type.Field("scene", &Scene::scene);
    type.Field("uiScreen", &Scene::uiScreen);
}

void SimpleSceneManager::Describe(TypeBuilder<SimpleSceneManager>& type) {
    type.Base<Component>();
    type.Field("useInitialScene", &SimpleSceneManager::useInitialScene);
    type.Field("useCameraTransitions", &SimpleSceneManager::useCameraTransitions);
    type.Field("initialSceneID", &SimpleSceneManager::initialSceneID);
    type.Field("scenes", &SimpleSceneManager::scenes);
    type.Action("HideAllScenes", &SimpleSceneManager::HideAllScenes);
    type.Action("SetScene", +[](SimpleSceneManager& self, const std::string& id) { self.SetScene(id); });
}

void SimpleSceneManager::OnStarted() {
    if (useInitialScene) SetScene(initialSceneID);
}

void SimpleSceneManager::SetScene(std::string id, std::function<void()> callback) {
    const auto found = std::ranges::find(scenes, id, &Scene::id);
    // Thrown before anything is changed, so the current scene stays up.
    if (found == scenes.end()) throw ArgumentError(Format("There is no scene with the id \"{0}\".", id));
    // A copy, which stays valid if a callback changes `scenes`.
    const Scene next = *found;
    const Scene previous = lastLoadedScene.value_or(Scene());

    // While its group is still active.
    const Ref<SceneObject> previousCamera = CameraIn(previous.scene);
    // If two scenes share an id, both groups are activated, but the camera and the screen come
    // from the first.
    for (const Scene& each : scenes) each.scene->SetActive(each.id == id);
    if (useCameraTransitions) Glide(previousCamera, CameraIn(next.scene));

    // Hiding comes first, so that choosing the current scene again ends with its screen shown.
    if (previous.uiScreen) previous.uiScreen->Hide();
    if (next.uiScreen) next.uiScreen->Show();
    if (onLoadScene) onLoadScene(id);
    if (callback) callback();
    lastLoadedScene = next;
}

void SimpleSceneManager::HideAllScenes() {
    // Leaves the screens and `lastLoadedScene` as they are.
    for (const Scene& each : scenes) each.scene->SetActive(false);
}

void SimpleSceneManager::Glide(Ref<SceneObject> from, Ref<SceneObject> camera) {
    // A camera that is still on its way goes home first, or its present pose would become its home.
    if (glide && glide->isActive) {
        glide->onFrame(1);
        glide.Cancel();
    }
    // Checked only after a running glide has been ended, so that its camera gets home even when no
    // new glide starts.
    if (!from || !camera) return;
    // The home pose is read here, since starting the tween puts the camera at the pose of `from`
    // at once. If `from` goes away midway, the camera jumps home.
    const auto move = [from, camera, position = camera->Position(), rotation = camera->Rotation()](float progress) {
        if (!camera) return;
        camera->SetPosition(from ? Lerp(from->Position(), position, progress) : position);
        camera->SetRotation(from ? Slerp(from->Rotation(), rotation, progress) : rotation);
    };
    glide = SimpleAnimation::AnimateLinear(glideSeconds, move);
}

}  // namespace sw::KVT
