/*
 * Keeps copies of textures, meshes and atlas pages on the graphics card and refills them when the
 * original has changed. Textures and meshes are looked up by the original's address, and `Renew`
 * decides whether the copy found there still holds. Atlas pages go by number and are filled from
 * the atlas's queue of uploads. The methods leave what they touch bound, ready for the draw that
 * follows.
 */
#include "engine/backend/device_cache.h"

#include "engine/render/atlas.h"

namespace sw {

bool DeviceCache::Copy::Renew(const Tracked& original, std::uint64_t itsRevision) {
    // An address can be used again by a new object before `Sweep` has run. The lifetime tells the
    // two apart even when their revisions are equal.
    const bool isStale = life != original.Life() || revision != itsRevision;
    life = original.Life();
    revision = itsRevision;
    return isStale;
}

void DeviceCache::Bind(const Texture& texture) {
    TextureCopy& copy = textures[&texture];
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    if (copy.Renew(texture, texture.Revision())) {
        Bitmap pixels = texture.Content();
        // Comes before the mipmaps are made, so that the colour of transparent texels does not
        // bleed into the smaller levels.
        pixels.Premultiply();
        gl::Allocate(copy.texture, pixels.size, pixels.pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // Set at every bind, so a change of filter takes effect without a new revision.
    const bool smooth = texture.filter == TextureFilter::Smooth;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
}

void DeviceCache::BindAtlasPage(int page) {
    BindAtlasPage(page, Atlas::Shared().PageSide(page));
}

void DeviceCache::BindAtlasPage(int page, int side) {
    while (std::ssize(atlasPages) <= page) atlasPages.emplace_back();
    // Pages skipped on the way exist with side 0 and get their room when they are first bound.
    AtlasPageCopy& copy = atlasPages[page];
    // After an eviction a page of another size may take the place.
    if (copy.side != side) {
        copy.side = side;
        gl::Allocate(copy.texture, Size2(side), nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, copy.texture);
}

void DeviceCache::UploadAtlas(bool awaitAll) {
    // New pages get their room while the pictures for them are still being painted.
    if (const int pages = Atlas::Shared().PageCount(); std::ssize(atlasPages) < pages) BindAtlasPage(pages - 1);
    Atlas::Shared().DrainUploads(
        [this](const Atlas::Upload& upload) {
            const auto& [page, position, bitmap] = upload;
            // `glTexSubImage2D` writes to the bound texture, and this also gives the page room if
            // it has none.
            BindAtlasPage(page);
            glTexSubImage2D(GL_TEXTURE_2D, 0, position.x, position.y, bitmap.size.x, bitmap.size.y, GL_RGBA,
                            GL_UNSIGNED_BYTE, bitmap.pixels.data());
        },
        awaitAll);
}

void DeviceCache::Load(const GraphicsDevice::MeshSource& mesh, const gl::Buffer& instances) {
    CopyOf(mesh, instances);
}

DeviceCache::MeshRange DeviceCache::Bind(const GraphicsDevice::MeshSource& mesh, int subMesh,
                                         const gl::Buffer& instances) {
    const MeshCopy& copy = CopyOf(mesh, instances);
    // `at` throws for a sub-mesh that does not exist. The runs are a view into the copy, valid
    // until the mesh is refilled or swept.
    return {copy.subMeshes.at(subMesh), copy.bounds, copy.runs.at(subMesh), copy.indices};
}

DeviceCache::MeshCopy& DeviceCache::CopyOf(const GraphicsDevice::MeshSource& mesh, const gl::Buffer& instances) {
    MeshCopy& copy = meshes[&mesh.owner];
    // Must be bound before `Fill`, because the vertex array records the index buffer and the
    // attributes set there. The instance buffer is recorded then too, so passing another one later
    // has no effect until the mesh is refilled.
    glBindVertexArray(copy.layout);
    if (copy.Renew(mesh.owner, mesh.revision)) Fill(copy, mesh.geometry, instances);
    return copy;
}

void DeviceCache::Fill(MeshCopy& copy, const Geometry& geometry, const gl::Buffer& instances) {
    std::vector<std::uint32_t> indices;
    copy.subMeshes.clear();
    copy.runs.clear();
    // Starting from a vertex keeps the origin out of the bounds: vertices with x from 5 to 7 give
    // 5 to 7, not 0 to 7. A mesh without vertices gets a single point.
    const Vec3 first = geometry.vertices.empty() ? Vec3() : geometry.vertices[0].position;
    copy.bounds = {first, first};
    for (const MeshVertex& vertex : geometry.vertices) copy.bounds.Encapsulate(vertex.position);
    for (const auto& subMesh : geometry.subMeshes) {
        // The sub-meshes share one index buffer, end to end: with 6 and 3 indices their ranges are
        // {0, 6} and {6, 3}.
        copy.subMeshes.push_back({indices.size(), subMesh.size()});
        indices.insert(indices.end(), subMesh.begin(), subMesh.end());
        copy.runs.push_back(CutIntoRuns(geometry.vertices, subMesh, copy.bounds));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    glBufferData(GL_ARRAY_BUFFER, std::span(geometry.vertices).size_bytes(), geometry.vertices.data(), GL_STATIC_DRAW);
    gl::SetAttributes(0, sizeof(MeshVertex), 0,
                      {{3, offsetof(MeshVertex, position)},
                       {3, offsetof(MeshVertex, normal)},
                       {2, offsetof(MeshVertex, uv)},
                       {4, offsetof(MeshVertex, color), GL_UNSIGNED_BYTE}});
    // Attributes take the buffer that is bound when they are set, so this comes after the vertex
    // attributes. Those fill locations 0 to 3, and the instance's start at 4.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    gl::SetAttributes(4, sizeof(MeshInstance), 1,
                      {{4, 0},
                       {4, sizeof(Vec4)},
                       {4, 2 * sizeof(Vec4)},
                       {4, offsetof(MeshInstance, color)},
                       {4, offsetof(MeshInstance, emission)},
                       {4, offsetof(MeshInstance, rim)},
                       {4, offsetof(MeshInstance, gloss)}});
}

void DeviceCache::Sweep() {
    // Atlas pages have no original to outlive and are kept.
    const auto isOrphan = [](const auto& entry) { return !entry.second.life.IsAlive(); };
    std::erase_if(textures, isOrphan);
    std::erase_if(meshes, isOrphan);
}

}  // namespace sw
