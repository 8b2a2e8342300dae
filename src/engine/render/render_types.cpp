/*
 * Registers the render types and tells `Resources` how to turn a name into a texture, a sprite or
 * a mesh. Textures and sprites come from files, whereas a mesh is built from the registered shape
 * of that name. The loaders return null when nothing matches the name, and a file that is found
 * but malformed throws instead.
 */
#include "engine/render/render_types.h"

#include <fmt/core.h>

#include "base/files.h"
#include "base/type_registry.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/flat_renderer.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/video_player.h"

namespace sw {
namespace {

// Rethrows a `FormatError` with the file's path in front, since a parser sees bytes and cannot
// name their source. Other exceptions pass unchanged.
template <class Parse>
auto ParseFile(const std::filesystem::path& file, Parse parse) {
    try {
        return parse(ReadFile(file));
    } catch (const FormatError& error) {
        throw FormatError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

std::shared_ptr<Texture> LoadTexture(const std::string& name) {
    const auto file = Resources::FindFile(name, {".png", ".jpg", ".webp"});
    return file ? ParseFile(*file, Texture::Decode) : nullptr;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& name) {
    // An SVG wins over a bitmap of the same name.
    if (const auto file = Resources::FindFile(name, {".svg"})) return ParseFile(*file, Sprite::FromSvg);
    const auto texture = LoadTexture(name);
    return texture ? Sprite::FromTexture(texture) : nullptr;
}

std::shared_ptr<Mesh> LoadShape(const std::string& name) {
    // Searches the global registry, whichever one `RegisterRenderTypes` was given.
    for (const Type* kind : TypeRegistry::Global().KindsOf<Shapes::Shape>()) {
        if (kind->Name() != name) continue;
        auto mesh = std::make_shared<Mesh>();
        mesh->shapes = {kind->Create<Shapes::Shape>()};
        // Called by hand once `shapes` is filled, so that it finds the shape there.
        mesh->OnEnabled();
        return mesh;
    }
    return nullptr;
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& registry) {
    using namespace Shapes;
    registry.Add<Camera, Light, MeshRenderer, SpriteRenderer, Spline, LineRenderer, TubeRenderer, Mesh, Material>();
    registry.Add<VideoPlayer>();
    registry.Add<Quad, Box, Sphere, Cylinder, Cone, Torus, Lathe, Extrusion, Sector, Tube, Helix>();
    Resources::AddLoader<Texture>(LoadTexture);
    Resources::AddLoader<Sprite>(LoadSprite);
    Resources::AddLoader<Mesh>(LoadShape);
}

}  // namespace sw
