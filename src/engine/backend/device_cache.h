#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/backend/gl.h"
#include "engine/backend/graphics_device.h"
#include "engine/backend/triangle_runs.h"
#include "engine/render/texture.h"

namespace sw {

/// The graphics card's copies of textures, atlas pages and meshes, made when they are first drawn.
class DeviceCache {
public:
    struct IndexRange {
        std::size_t first;
        std::size_t count;
    };
    struct MeshRange {
        IndexRange indices;
        /// Of all of the mesh's vertices.
        Bounds bounds;
        /// The sub-mesh's, in order.
        std::span<const TriangleRun> runs;
        /// The mesh's own, which its layout draws from.
        GLuint indexBuffer;
    };

    void Bind(const Texture& texture);
    void BindAtlasPage(int page);
    /// For a page whose side is known without asking the atlas.
    void BindAtlasPage(int page, int side);
    /// The pictures that are painted, and with `awaitAll` those still being painted too.
    void UploadAtlas(bool awaitAll);
    /// Its instances are read from `instances`.
    void Load(const GraphicsDevice::MeshSource& mesh, const gl::Buffer& instances);
    MeshRange Bind(const GraphicsDevice::MeshSource& mesh, int subMesh, const gl::Buffer& instances);
    /// Frees the copies of what no longer exists.
    void Sweep();

private:
    struct Copy {
        /// Whether it must be filled anew; it then counts as filled.
        bool Renew(const Tracked& original, std::uint64_t itsRevision);

        Lifetime life;
        std::uint64_t revision = 0;
    };
    struct TextureCopy : Copy {
        gl::Texture texture;
    };
    struct AtlasPageCopy {
        gl::Texture texture;
        /// In texels; 0 until it has room.
        int side = 0;
    };
    struct MeshCopy : Copy {
        gl::VertexArray layout;
        gl::Buffer vertices;
        gl::Buffer indices;
        std::vector<IndexRange> subMeshes;
        std::vector<std::vector<TriangleRun>> runs;
        Bounds bounds;
    };

    MeshCopy& CopyOf(const GraphicsDevice::MeshSource& mesh, const gl::Buffer& instances);
    static void Fill(MeshCopy& copy, const Geometry& geometry, const gl::Buffer& instances);

    std::map<const Tracked*, TextureCopy> textures;
    std::map<const Tracked*, MeshCopy> meshes;
    std::deque<AtlasPageCopy> atlasPages;
};

}  // namespace sw
