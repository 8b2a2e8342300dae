#pragma once

#include <optional>
#include <vector>

#include "base/function_ref.h"
#include "engine/render/drawable.h"
#include "engine/render/painter.h"
#include "engine/render/view.h"
#include "engine/render/viewpoint.h"

namespace sw {

class FrameSignature;
class GraphicsDevice;
class Material;
class Mesh;

/// What one camera draws. Solid meshes come first, a draw call for each mesh. Then comes whatever blends, by rising
/// sorting order and from far to near; it is hidden by solid meshes but hides nothing itself.
class RenderQueue {
public:
    struct MeshLook {
        Color tint;
        Color extraEmission = Colors::black;
        int sortingOrder = 0;
    };

    void Begin(const Viewpoint& itsViewpoint);
    const Viewpoint& GetViewpoint() const { return *viewpoint; }

    /// The mesh and the material's texture must live until `Draw`.
    void AddMesh(const Mesh& mesh, int subMesh, const Material& material, const Mat4& toWorld, const MeshLook& look);
    void AddPaint(Drawable& drawable, Vec3 place, int sortingOrder);

    /// Sorts what was added and records its paint; after this nothing more is added.
    void Finish();
    /// What `Draw` would hand the device, with the revisions of the meshes and textures that it uses.
    void Sign(FrameSignature& signature) const;
    /// After `Finish`.
    void Draw(GraphicsDevice& device, const Lighting& lighting, const std::optional<Backdrop>& backdrop);

private:
    struct Item {
        bool SharesCallWith(const Item& other) const;

        const Mesh* mesh = nullptr;
        int subMesh = 0;
        MeshState state;
        Drawable* painted = nullptr;
        int sortingOrder = 0;
        float depth = 0;
        /// Of the mesh's units, where the copy comes nearest.
        float pixelsPerUnit = 0;
        /// A mesh's place in `instances`; for paint, which has none, the count of its batches.
        std::size_t slot = 0;
        std::size_t arrival = 0;
    };

    void RecordPaint();
    /// Runs `action` for each draw call, a paint item alone or the copies of a mesh that share one.
    static void ForEachCall(std::span<const Item> items,
                            FunctionRef<void(std::span<const Item> call, float pixelsPerUnit)> action);
    /// Before anything is drawn: the driver's memory for the frame's triangles then lies above the copies, which
    /// last, and goes back to the system as soon as the frame is done.
    static void LoadMeshes(GraphicsDevice& device, std::span<const Item> items);
    void DrawItems(GraphicsDevice& device, std::span<const Item> items);

    std::optional<Viewpoint> viewpoint;
    std::vector<Item> solid;
    std::vector<Item> blended;
    std::vector<MeshInstance> instances;
    std::vector<MeshInstance> run;
    Painter painter;
};

}  // namespace sw
