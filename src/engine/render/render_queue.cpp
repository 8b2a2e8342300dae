/*
 * Collects what one viewpoint sees, orders it and hands it to the graphics device in as few calls
 * as the order allows. A frame runs through `Begin`, the `Add` methods, `Finish`, and then `Sign`
 * or `Draw`. Items are small sortable records, while the data of each mesh copy stays unsorted in
 * `instances` and is reached through the item's `slot`. Paint is recorded into one painter in the
 * sorted order, and drawing later consumes its batches in that same order.
 */
#include "engine/render/render_queue.h"

#include "base/error.h"
#include "engine/backend/graphics_device.h"
#include "engine/render/frame_signature.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace sw {
namespace {

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

}  // namespace

// Tint, emission and the like are absent because they travel with each instance, so copies that
// differ in them still share a call.
bool RenderQueue::Item::SharesCallWith(const Item& other) const {
    return mesh == other.mesh && subMesh == other.subMesh && state == other.state;
}

void RenderQueue::Begin(const Viewpoint& itsViewpoint) {
    viewpoint = itsViewpoint;
    solid.clear();
    blended.clear();
    instances.clear();
}

void RenderQueue::AddMesh(const Mesh& mesh, int subMesh, const Material& material, const Mat4& toWorld,
                          const MeshLook& look) {
    const Color color = material.color * look.tint;
    const Bounds bounds = mesh.LocalBounds().Transformed(toWorld);
    // Without these checks the index below could leave the list of sub-meshes, and copies with no
    // alpha or wholly clipped would cost a draw.
    if (subMesh < 0 || subMesh >= mesh.SubMeshCount() || color.a <= 0 || material.clip <= 0) return;
    if (mesh.GetGeometry().subMeshes[subMesh].empty()) return;
    if (!viewpoint->Sees(bounds)) return;

    // A mirroring matrix, such as a scale of (-1, 1, 1) with determinant -1, reverses the winding
    // of the triangles, so both sides are drawn. A `clip` of 1 or more counts as unclipped.
    const MeshState state{.texture = material.texture.get(),
                          .blended = color.a < 1 || material.additive || material.soft || material.transparent,
                          .twoSided = material.twoSided || glm::determinant(glm::mat3(toWorld)) < 0,
                          .clipped = material.clip < 1};
    auto& items = state.blended ? blended : solid;
    const float depth = viewpoint->DepthOf(bounds.Center());
    // The depth of the box's nearest point: its half size projected on the view direction is taken
    // off the depth of its centre. Looking along an axis at a box of side 2 with its centre at
    // depth 10 gives 9.
    const float nearest = depth - glm::dot(glm::abs(viewpoint->Rotation() * Axis::forward), bounds.Size() / 2.0f);
    // The longest column is the strongest stretch along an axis, so a scale of (1, 3, 2) counts as
    // 3 and detail is chosen for the axis that needs the most.
    const float scale =
        std::max({glm::length(Vec3(toWorld[0])), glm::length(Vec3(toWorld[1])), glm::length(Vec3(toWorld[2]))});
    // `instances.size()` is the index of the instance pushed below, so this must come before that
    // push.
    items.push_back({&mesh, subMesh, state, nullptr, look.sortingOrder, depth,
                     scale * viewpoint->PixelsPerUnitAt(nearest), instances.size(), items.size()});
    // `glm` stores columns; transposed, the first three entries are the rows. The fourth row of an
    // affine matrix is constant and is left out.
    const Mat4 rows = glm::transpose(toWorld);
    instances.push_back({.matrixRows = {rows[0], rows[1], rows[2]},
                         .color = color.WithAlpha(Clamp01(color.a)),
                         .emission = Rgb(look.extraEmission) + (material.emits ? Rgb(material.emission) : Vec3()),
                         .clip = material.clip,
                         .rim = Rgb(material.rim) * material.rim.a,
                         .unlit = static_cast<float>(material.unlit),
                         .gloss = material.gloss,
                         .metal = material.metal,
                         .additive = static_cast<float>(material.additive),
                         .soft = static_cast<float>(material.soft)});
}

void RenderQueue::AddPaint(Drawable& drawable, Vec3 place, int sortingOrder) {
    const float depth = viewpoint->DepthOf(place);
    // NaN compares as neither less nor greater, which would break the ordering that the sort in
    // `Finish` relies on.
    if (std::isnan(depth)) return;
    blended.push_back({.painted = &drawable, .sortingOrder = sortingOrder, .depth = depth, .arrival = blended.size()});
}

void RenderQueue::Finish() {
    // Equal state, mesh and sub-mesh end up side by side, which is what lets copies share a call;
    // within them the nearer come first. The sort is not stable, so `arrival` settles ties the
    // same way in each frame.
    std::ranges::sort(solid, {}, [](const Item& item) {
        return std::tuple(item.state, item.mesh, item.subMesh, item.depth, item.arrival);
    });
    // The negated depth puts far before near: depths 10 and 4 sort as -10 and -4.
    std::ranges::sort(blended, {},
                      [](const Item& item) { return std::tuple(item.sortingOrder, -item.depth, item.arrival); });
    // Must follow the sort, because `DrawItems` takes the batches from the front in the order of
    // `blended`.
    RecordPaint();
}

void RenderQueue::Sign(FrameSignature& signature) const {
    signature.Add(viewpoint->ViewProjection());
    signature.Add(viewpoint->Position());
    for (const auto* items : {&solid, &blended}) {
        signature.Add(items->size());
        for (const Item& item : *items) {
            if (item.painted) {
                signature.Add(item.slot);
                continue;
            }
            signature.Add(item.mesh);
            signature.Add(item.mesh->Revision());
            signature.Add(item.subMesh);
            signature.Add(item.state.texture);
            if (item.state.texture) {
                signature.Add(item.state.texture->Revision());
                signature.Add(item.state.texture->filter);
            }
            signature.Add(std::array{item.state.blended, item.state.twoSided, item.state.clipped});
            // The instance's content is signed, not its slot, since the slot is merely a place in
            // a list.
            signature.Add(instances[item.slot]);
        }
    }
    painter.Sign(signature);
}

void RenderQueue::Draw(GraphicsDevice& device, const Lighting& lighting, const std::optional<Backdrop>& backdrop) {
    LoadMeshes(device, solid);
    LoadMeshes(device, blended);
    device.BeginView({viewpoint->ViewProjection(), viewpoint->Position(), lighting});
    // Solid meshes have no paint, so they are drawn while its pictures are still being painted.
    DrawItems(device, solid);
    device.LoadPaint(painter.List());
    if (backdrop) device.DrawBackdrop(*backdrop);
    DrawItems(device, blended);
}

void RenderQueue::RecordPaint() {
    painter.Clear();
    for (Item& item : blended) {
        if (!item.painted) {
            // With paint, mesh, paint in a row, the second paint needs a batch of its own, or it
            // could not be drawn after the mesh.
            painter.EndBatch();
            continue;
        }
        const std::size_t before = painter.List().batches.size();
        const Painter::Scope scope(painter);
        Guarded([&] { item.painted->PaintInWorld(painter, *viewpoint); });
        // With 3 batches before and 5 after, the item owns 2. One that added none gets 0, and
        // `DrawItems` skips it.
        item.slot = painter.List().batches.size() - before;
    }
}

// Merges neighbours alone, so the order of the items is kept: A A B paint A becomes the calls {A
// A}, {B}, {paint}, {A}. A paint item has no mesh, so a run of copies is closed before it.
void RenderQueue::ForEachCall(std::span<const Item> items,
                              FunctionRef<void(std::span<const Item> call, float pixelsPerUnit)> action) {
    std::size_t first = 0;
    // The copies share one geometry, and the largest of them on screen chooses it.
    float largest = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].painted) {
            action(items.subspan(i, 1), 0);
            first = i + 1;
            continue;
        }
        largest = std::max(largest, items[i].pixelsPerUnit);
        if (i + 1 < items.size() && items[i].SharesCallWith(items[i + 1])) continue;
        action(items.subspan(first, i + 1 - first), largest);
        first = i + 1;
        largest = 0;
    }
}

// Goes through `ForEachCall` like `DrawItems`, so both pass the same size to `ShownAt` for a given
// call and the geometry loaded is the one drawn.
void RenderQueue::LoadMeshes(GraphicsDevice& device, std::span<const Item> items) {
    ForEachCall(items, [&](std::span<const Item> call, float pixelsPerUnit) {
        const Item& item = call.front();
        if (item.painted) return;
        const Mesh::Shown shown = item.mesh->ShownAt(pixelsPerUnit);
        device.LoadMesh({*item.mesh, shown.geometry, shown.revision});
    });
}

void RenderQueue::DrawItems(GraphicsDevice& device, std::span<const Item> items) {
    std::span<const PaintBatch> batches = painter.List().batches;
    ForEachCall(items, [&](std::span<const Item> call, float pixelsPerUnit) {
        const Item& item = call.front();
        if (item.painted) {
            if (item.slot > 0) device.DrawPaint(batches.first(item.slot));
            // Moves past this item's batches. Slots of 2, 0 and 1 draw the first two batches,
            // nothing, and then the third.
            batches = batches.subspan(item.slot);
            return;
        }
        // Gathers the scattered instances of the call into one contiguous list. `run` is a member
        // so that its memory is reused, and it has to be empty again before the next call.
        for (const Item& copy : call) run.push_back(instances[copy.slot]);
        const Mesh::Shown shown = item.mesh->ShownAt(pixelsPerUnit);
        device.DrawMeshes({*item.mesh, shown.geometry, shown.revision}, item.subMesh, item.state, run);
        run.clear();
    });
}

}  // namespace sw
