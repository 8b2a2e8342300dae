#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game_framework/core/timing/simple_animation.h"
#include "game_framework/core/ui/ui_base_screen.h"

namespace sw::KVT {

/// Switches between groups of objects within one scene, gliding from one group's camera to the next.
class SimpleSceneManager : public Component {
public:
    struct Scene {
        static void Describe(TypeBuilder<Scene>& type);

        std::string id;
        Ref<SceneObject> scene;
        /// Optional.
        Ref<UIBaseScreen> uiScreen;
    };

    static void Describe(TypeBuilder<SimpleSceneManager>& type);

    /// For an unknown id, throws `ArgumentError` and changes nothing.
    void SetScene(std::string id, std::function<void()> callback = {});
    /// Leaves the screens as they are.
    void HideAllScenes();

    bool useInitialScene = true;
    bool useCameraTransitions = true;
    std::string initialSceneID;
    std::vector<Scene> scenes;
    /// Still the previous one during `onLoadScene` and the callback.
    std::optional<Scene> lastLoadedScene;
    std::function<void(const std::string& id)> onLoadScene;

protected:
    void OnStarted() override;

private:
    void Glide(Ref<SceneObject> from, Ref<SceneObject> camera);

    SimpleAnimation::Handle glide;
};

}  // namespace sw::KVT
