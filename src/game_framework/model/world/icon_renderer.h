#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "game_framework/core/singletons.h"

namespace sw::KVT {

/// Takes square pictures of templates with a camera of its own.
class IconRenderer : public SafeInstancedComponent<IconRenderer> {
public:
    /// Gets the placed copy before the picture is taken, to pose it.
    using Adjustment = std::function<void(SceneObject&)>;
    static constexpr int defaultResolution = 256;

    static void Describe(TypeBuilder<IconRenderer>& type);

    // Without a model, the picture is of whatever the camera sees.
    std::shared_ptr<Texture> RenderIconTexture(Ref<SceneObject> model, const Adjustment& op = {},
                                               int resolution = defaultResolution);
    std::shared_ptr<Sprite> RenderIconSprite(Ref<SceneObject> model, const Adjustment& op = {},
                                             int resolution = defaultResolution);
    std::shared_ptr<Texture> RenderIconPNG(const std::filesystem::path& path, Ref<SceneObject> model,
                                           const Adjustment& op = {}, int resolution = defaultResolution);

    /// A new root object with one mesh: the active parts of `body` as they are posed now, in its own space.
    static Ref<SceneObject> MakeStaticMeshCopyOfSkinnedMesh(const SceneObject& body);

    Ref<Camera> camera;
    /// Where the copy stands for the picture.
    Ref<SceneObject> mount;
    /// From the centre of the copy's bounds.
    Vec3 cameraOffset;
    // For authoring tools only.
    std::string manualRenderPath = "Assets/test.png";
    int manualRenderResolution = defaultResolution;

private:
    void Stage(SceneObject& copy, const Adjustment& op);
};

}  // namespace sw::KVT
