#include "engine/backend/graphics_device.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <map>

#include <glm/ext/matrix_clip_space.hpp>

#include "base/heap.h"
#include "base/immortal.h"
#include "engine/backend/device_cache.h"
#include "engine/backend/display.h"
#include "engine/backend/mesh_shading.h"
#include "engine/backend/render_target.h"
#include "engine/backend/shaders.h"
#include "engine/backend/triangle_runs.h"
#include "engine/render/atlas.h"
#include "engine/render/screen.h"

namespace sw {
namespace {

/// How many of the world's triangles are handed to the driver at a time: more keep its threads waiting for the first,
/// fewer cost each part's reading back of the picture and depth.
constexpr std::int64_t trianglesPerPart = 8000;
/// Paint has few triangles that each cover many pixels, so its parts are smaller.
constexpr std::int64_t paintTrianglesPerPart = 5000;
/// A draw of this many copies or fewer is drawn a copy at a time, with the copy's values as uniforms: a software
/// driver fetches a copy's values for every vertex and sets up their flat inputs for every triangle, which costs more
/// than a few more draws. The programs for instanced copies are then made only where there are more.
constexpr std::size_t copiesDrawnOneByOne = 8;

/// A software driver tests each vertex against the viewport, not against the wider band within which it draws without
/// cutting triangles, and hands every batch with a vertex beyond the viewport to its slower path; most of the world's
/// meshes reach past the screen's edges. So meshes are drawn through a viewport this many times the target's size
/// around it, with the projection narrowed by as much: every pixel lands where it would have. Odd, so that the target
/// lies on whole pixels within it, and no wider than the driver takes.
int WideningFor(Size2 size) {
    constexpr int widest = 15;
    std::array<GLint, 2> most{};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, most.data());
    int widening = std::min({widest, most[0] / std::max(size.x, 1), most[1] / std::max(size.y, 1)});
    if (widening % 2 == 0) --widening;
    return std::max(widening, 1);
}

/// While it lives, draws go through the widened viewport of a target of `size`.
class WideViewport {
public:
    WideViewport(Size2 itsSize, int widening) : size(itsSize), isWide(widening > 1) {
        if (!isWide) return;
        const Size2 margin = size * ((widening - 1) / 2);
        glViewport(-margin.x, -margin.y, size.x * widening, size.y * widening);
    }
    WideViewport(const WideViewport&) = delete;
    ~WideViewport() {
        if (isWide) glViewport(0, 0, size.x, size.y);
    }

private:
    Size2 size;
    bool isWide;
};

Mat4 Narrowed(const Mat4& viewProjection, int widening) {
    const float narrowing = 1.0f / static_cast<float>(widening);
    return glm::scale(Mat4(1), Vec3(narrowing, narrowing, 1)) * viewProjection;
}

void SetEnabled(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

template <class T>
void Stream(GLenum target, const gl::Buffer& buffer, std::span<const T> data) {
    glBindBuffer(target, buffer);
    glBufferData(target, data.size_bytes(), data.data(), GL_STREAM_DRAW);
}

const void* IndexOffset(std::size_t first) {
    return reinterpret_cast<const void*>(first * sizeof(std::uint32_t));
}

void SetView(gl::Program& program, const View& view, int widening) {
    const Lighting& lighting = view.lighting;
    program.Set("viewProjection", Narrowed(view.viewProjection, widening));
    program.Set("eye", std::span(&view.eye, 1));
    program.Set("toSun", std::span(&lighting.toSun, 1));
    program.Set("sun", std::span(&lighting.sun, 1));
    program.Set("sky", std::span(&lighting.sky, 1));
    program.Set("ground", std::span(&lighting.ground, 1));
}

/// A program for each shading that has been drawn with, made on its first use.
class MeshPrograms {
public:
    gl::Program& For(const MeshShading& shading) {
        auto at = programs.find(shading);
        if (at == programs.end()) {
            at = programs.try_emplace(shading, shading.oneCopy ? oneCopyVertex : vertex, shading.Defines()).first;
        }
        return at->second.program;
    }

private:
    struct Entry {
        Entry(gl::VertexStage& vertex, std::string itsDefines)
            : defines(std::move(itsDefines)), program(vertex, Shaders::meshFragment, defines.c_str()) {}

        std::string defines;
        gl::Program program;
    };

    /// The shading changes only what the fragments do, but for where a copy's values come from.
    gl::VertexStage vertex{Shaders::meshVertex};
    gl::VertexStage oneCopyVertex{Shaders::meshVertex, "#define ONE_COPY\n"};
    std::map<MeshShading, Entry> programs;
};

}  // namespace

struct GraphicsDevice::State {
    gl::VertexStage paintVertex{Shaders::paintVertex};
    gl::VertexStage coverVertex{Shaders::coverVertex};
    gl::VertexStage pixelVertex{Shaders::pixelVertex};
    gl::Program paint{paintVertex, Shaders::paintFragment};
    gl::Program revealingPaint{paintVertex, Shaders::paintFragment, "#define REVEAL\n"};
    gl::Program flatPaint{paintVertex, Shaders::flatFragment};
    gl::Program backdrop{coverVertex, Shaders::backdropFragment};
    gl::Program smoothing{pixelVertex, Shaders::smoothingFragment};
    gl::Program depthOnly{pixelVertex, Shaders::blankFragment};
    /// Compiled only where paint is kept.
    gl::Program copy{pixelVertex, Shaders::copyFragment};
    MeshPrograms meshes;
    /// The mesh program that is in use and knows the view.
    const gl::Program* readyProgram = nullptr;

    gl::VertexArray noLayout;
    gl::VertexArray paintLayout;
    gl::VertexArray pixelLayout;
    gl::Buffer pixelCorners;
    std::vector<Vec2> corners;
    /// Of this frame, with the margin that the smoothing reads taken off.
    std::vector<Rect> covered;
    gl::Buffer paintVertices;
    gl::Buffer paintIndices;
    gl::Buffer instances;
    /// What draws keep of their sub-mesh's list, where that is not one range of it.
    gl::Buffer keptIndexBuffer;
    /// In indices: the buffer's size, and how much of it this frame's draws have used.
    std::size_t keptCapacity = 0;
    std::size_t keptUsed = 0;
    std::vector<char> shownRuns;
    DeviceCache cache;

    std::optional<RenderTarget> target;
    /// The target's `WideningFor`.
    int widening = 1;
    struct KeptPicture {
        gl::Texture color;
        gl::Framebuffer frame;
        Size2 size;
        std::uint64_t signature = 0;
        bool isDrawn = false;
    };
    std::map<const void*, KeptPicture> kept;
    int keptDrawings = 0;
    Color clear;
    View view;
    bool hasWorld = false;
    /// Paint went into the picture before the world this frame.
    bool paintedFirst = false;
    int drawCalls = 0;
    std::int64_t triangles = 0;
    /// Triangles drawn since the driver was last given the frame's work.
    std::int64_t unflushedTriangles = 0;
    /// The view has drawn a blended item.
    bool blendedBegun = false;
    /// Signalled when the driver has drawn the last part that it was given.
    GLsync lastPart = nullptr;

    /// Hands what is drawn so far to the driver and waits for the part before it. A software driver keeps, for as long
    /// as it runs, the memory of as many parts as it was ever given at once; two at a time keep its threads busy.
    void FlushPart() {
        GLsync part = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        AwaitLastPart();
        lastPart = part;
        unflushedTriangles = 0;
    }

    /// Copies the shown runs of a sub-mesh, `count` indices in all, from the mesh's index buffer into the buffer of
    /// kept indices, and binds that to the layout in use. Returns where they begin there. Each draw of a frame has a
    /// part of its own; a software driver reads a draw's indices while the draw is made, so the next frame writes over
    /// them without waiting, and new storage is taken only where a frame needs more. None where the driver could not
    /// give the buffers' memory: the draw is then whole.
    std::optional<std::size_t> KeepIndices(GLuint source, const DeviceCache::IndexRange& subMesh,
                                           std::span<const TriangleRun> runs, std::span<const char> shown,
                                           std::size_t count) {
        glBindBuffer(GL_COPY_WRITE_BUFFER, keptIndexBuffer);
        if (keptUsed + count > keptCapacity) {
            keptCapacity = std::max({keptCapacity, 2 * count, std::size_t{1} << 14});
            glBufferData(GL_COPY_WRITE_BUFFER, keptCapacity * sizeof(std::uint32_t), nullptr, GL_STREAM_DRAW);
            keptUsed = 0;
        }
        glBindBuffer(GL_COPY_READ_BUFFER, source);
        const auto* from = static_cast<const std::uint32_t*>(
            glMapBufferRange(GL_COPY_READ_BUFFER, subMesh.first * sizeof(std::uint32_t),
                             subMesh.count * sizeof(std::uint32_t), GL_MAP_READ_BIT));
        auto* to = static_cast<std::uint32_t*>(glMapBufferRange(GL_COPY_WRITE_BUFFER, keptUsed * sizeof(std::uint32_t),
                                                                count * sizeof(std::uint32_t),
                                                                GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT));
        if (from && to) {
            for (std::size_t i = 0; i < runs.size();) {
                if (!shown[i]) {
                    ++i;
                    continue;
                }
                // Consecutive runs are copied at once.
                const std::size_t begin = runs[i].first;
                while (i < runs.size() && shown[i]) ++i;
                const std::size_t end = runs[i - 1].first + runs[i - 1].count;
                to = std::copy(from + begin, from + end, to);
            }
        }
        if (from) glUnmapBuffer(GL_COPY_READ_BUFFER);
        if (to) glUnmapBuffer(GL_COPY_WRITE_BUFFER);
        if (!from || !to) return std::nullopt;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, keptIndexBuffer);
        const std::size_t at = keptUsed;
        keptUsed += count;
        return at;
    }

    void AwaitLastPart() {
        if (!lastPart) return;
        constexpr GLuint64 patience = 2'000'000'000;
        glClientWaitSync(lastPart, 0, patience);
        glDeleteSync(std::exchange(lastPart, nullptr));
    }

    void Clear() const {
        glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

namespace {

GraphicsDevice& Made() {
    static Immortal<GraphicsDevice> device;
    return *device;
}

/// The making on another thread, while it has not been waited for. Main thread only.
std::future<void>& Ahead() {
    static Immortal<std::future<void>> ahead;
    return *ahead;
}

}  // namespace

GraphicsDevice& GraphicsDevice::Shared() {
    static bool rehearsed = false;
    if (std::future<void>& ahead = Ahead(); ahead.valid()) {
        rehearsed = true;
        ahead.wait();
        if (Display::MadeWindow()) Display::TakeContext();
        ahead.get();
    }
    GraphicsDevice& device = Made();
    // Made here, without a window to make it ahead, it rehearses before its first frame all the same, so that later
    // frames draw as the game's do.
    if (const Size2 size = Screen::Size(); !std::exchange(rehearsed, true) && size.x > 0 && size.y > 0) {
        device.Rehearse(size);
    }
    return device;
}

void GraphicsDevice::MakeAhead(Size2 size) {
    std::future<void>& ahead = Ahead();
    if (ahead.valid()) return;
    // Loading the driver, and its compiler, take long and allocate much, while the scene's loading goes on.
    ahead = RunWithOwnHeap([size] {
        Display::MakeWindow();
        try {
            Made().Rehearse(size);
        } catch (...) {
            Display::ReleaseContext();
            throw;
        }
        Display::ReleaseContext();
    });
}

GraphicsDevice::GraphicsDevice() {
    Display::EnsureContext();
    state = std::make_unique<State>();
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(state->paintLayout);
    glBindBuffer(GL_ARRAY_BUFFER, state->paintVertices);
    gl::SetAttributes(0, sizeof(PaintVertex), 0,
                      {{3, offsetof(PaintVertex, position)},
                       {2, offsetof(PaintVertex, uv)},
                       {4, offsetof(PaintVertex, color), GL_UNSIGNED_BYTE},
                       {4, offsetof(PaintVertex, borderColor), GL_UNSIGNED_BYTE},
                       {4, offsetof(PaintVertex, shape)},
                       {2, offsetof(PaintVertex, kind)}});
    glBindVertexArray(state->pixelLayout);
    glBindBuffer(GL_ARRAY_BUFFER, state->pixelCorners);
    gl::SetAttributes(0, sizeof(Vec2), 0, {{2, 0}});
}

GraphicsDevice::~GraphicsDevice() = default;

void GraphicsDevice::BeginFrame(Size2 size, Color clear, Output output) {
    BeginTarget(size, clear, output);
    // The frame's paint has been recorded, and it draws only what is painted by now. Uploaded before the frame draws,
    // a picture does not make the driver finish the draws under way that read its page first.
    state->cache.UploadAtlas(false);
}

void GraphicsDevice::BeginTarget(Size2 size, Color clear, Output output) {
    state->cache.Sweep();
    const bool onWindow = output == Output::Screen && Display::HasWindow();
    if (!state->target || state->target->Size() != size || state->target->IsWindow() != onWindow) {
        state->target.emplace(size, onWindow);
        state->widening = WideningFor(size);
    }
    state->clear = clear;
    state->covered.clear();
    state->hasWorld = false;
    state->paintedFirst = false;
    state->drawCalls = 0;
    state->triangles = 0;
    state->keptUsed = 0;
    state->AwaitLastPart();
    state->unflushedTriangles = 0;
}

void GraphicsDevice::CoverViews(std::span<const Rect> covered) {
    // The farthest that the smoothing pass reads from a pixel, in pixels along each axis, and one to spare.
    constexpr float smoothingReach = 6;
    state->covered.clear();
    for (const Rect& rect : covered) {
        const Rect inner{rect.min + smoothingReach, rect.max - smoothingReach};
        if (!inner.IsEmpty()) state->covered.push_back(inner);
    }
}

void GraphicsDevice::BeginView(const View& view) {
    if (!std::exchange(state->hasWorld, true)) {
        // The paint is handed over first, so that it is shaded while the world is set up.
        if (state->paintedFirst) state->FlushPart();
        // The driver takes and frees the memory of each part of the world as it goes. Kept for as long as frames draw
        // the world, those pages fault in neither for every part nor for every frame, and each such frame holds that
        // much at its most anyway.
        KeepHeapTops(true);
        state->target->BindWorld();
        state->Clear();
    }
    state->view = view;
    state->readyProgram = nullptr;
    state->blendedBegun = false;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!state->covered.empty()) StampCover();
}

void GraphicsDevice::StampCover() {
    gl::Program& program = state->depthOnly;
    program.Use();
    const Vec2 size = state->target->Size();
    program.Set("texelSize", 1.0f / size);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    StreamCorners(state->covered);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(state->corners.size()));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GraphicsDevice::StreamCorners(std::span<const Rect> rects) {
    std::vector<Vec2>& corners = state->corners;
    corners.clear();
    for (const auto& [min, max] : rects)
        corners.insert(corners.end(), {min, {min.x, max.y}, max, min, max, {max.x, min.y}});
    glBindVertexArray(state->pixelLayout);
    Stream(GL_ARRAY_BUFFER, state->pixelCorners, std::span<const Vec2>(corners));
}

void GraphicsDevice::LoadMesh(const MeshSource& mesh) {
    state->cache.Load(mesh, state->instances);
}

void GraphicsDevice::DrawMeshes(const MeshSource& mesh, int subMesh, const MeshState& meshState,
                                std::span<const MeshInstance> copies) {
    if (copies.size() > 1 && copies.size() <= copiesDrawnOneByOne) {
        for (const MeshInstance& copy : copies) DrawMeshes(mesh, subMesh, meshState, std::span(&copy, 1));
        return;
    }
    const auto [range, bounds, runs, indexBuffer] = state->cache.Bind(mesh, subMesh, state->instances);
    auto [first, count] = range;
    bool streamed = false;
    if (!runs.empty()) {
        // The runs that some copy can show; the driver would find nothing to draw in the others after it had shaded
        // their vertices.
        std::vector<char>& shown = state->shownRuns;
        shown.assign(runs.size(), 0);
        std::size_t shownCount = 0;
        for (const MeshInstance& copy : copies) {
            const RunSight sight(state->view.viewProjection, copy, meshState.twoSided, bounds);
            if (sight.ShowsAll()) {
                shownCount = runs.size();
                break;
            }
            for (std::size_t i = 0; i < runs.size(); ++i) {
                if (!shown[i] && sight.CanShow(runs[i])) {
                    shown[i] = 1;
                    ++shownCount;
                }
            }
            if (shownCount == runs.size()) break;
        }
        if (shownCount == 0) return;
        if (shownCount < runs.size()) {
            std::size_t firstShown = 0;
            while (!shown[firstShown]) ++firstShown;
            std::size_t lastShown = runs.size() - 1;
            while (!shown[lastShown]) --lastShown;
            if (lastShown - firstShown + 1 == shownCount) {
                // Those shown follow one another: a range of the mesh's own list.
                first += runs[firstShown].first;
                count = runs[lastShown].first + runs[lastShown].count - runs[firstShown].first;
            } else {
                std::size_t kept = 0;
                for (std::size_t i = firstShown; i <= lastShown; ++i) kept += shown[i] ? runs[i].count : 0;
                if (const auto at = state->KeepIndices(indexBuffer, range, runs, shown, kept)) {
                    first = *at;
                    count = kept;
                    streamed = true;
                }
            }
        }
    }
    // A view's blended items come after its solids, and take long to shade for their size: the solids are handed over
    // first, so that they are shaded while the blended items are set up.
    if (meshState.blended && !std::exchange(state->blendedBegun, true) && state->unflushedTriangles > 0) {
        state->FlushPart();
    }
    const Lighting lights = LightsReaching(state->view.lighting, BoundsOfCopies(bounds, copies));
    MeshShading shading = MeshShading::Of(meshState, copies);
    if (shading.lit) shading.points = lights.pointCount;
    gl::Program& program = state->meshes.For(shading);
    if (std::exchange(state->readyProgram, &program) != &program) {
        program.Use();
        SetView(program, state->view, state->widening);
    }
    if (shading.oneCopy) {
        static_assert(sizeof(MeshInstance) == 7 * sizeof(Vec4), "the program reads a copy as seven vectors");
        std::array<Vec4, 7> values;
        std::memcpy(values.data(), copies.data(), sizeof(MeshInstance));
        program.Set("oneCopy", values);
    }
    if (shading.points > 0) {
        program.Set("pointPlaces", std::span(lights.pointPlaces).first(shading.points));
        program.Set("pointColors", std::span(lights.pointColors).first(shading.points));
    }
    if (meshState.texture) state->cache.Bind(*meshState.texture);
    SetEnabled(GL_BLEND, meshState.blended);
    SetEnabled(GL_CULL_FACE, !meshState.twoSided);
    glDepthMask(!meshState.blended);
    if (!shading.oneCopy) Stream(GL_ARRAY_BUFFER, state->instances, copies);
    {
        const WideViewport wide(state->target->Size(), state->widening);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, IndexOffset(first), copies.size());
    }
    // The layout keeps the index buffer that it was last given.
    if (streamed) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    ++state->drawCalls;
    state->triangles += static_cast<std::int64_t>(count / 3) * static_cast<std::int64_t>(copies.size());
    // A software driver shades nothing of a frame until it is handed over, and then sets up the next part on this
    // thread while its own threads shade the last.
    state->unflushedTriangles += static_cast<std::int64_t>(count / 3) * static_cast<std::int64_t>(copies.size());
    if (state->unflushedTriangles >= trianglesPerPart) state->FlushPart();
}

void GraphicsDevice::DrawBackdrop(const Backdrop& backdrop) {
    gl::Program& program = state->backdrop;
    program.Use();
    state->readyProgram = nullptr;
    const Vec2 size = state->target->Size();
    const auto colour = [](const Color& color) { return std::array{Vec4(color.r, color.g, color.b, color.a)}; };
    program.Set("top", colour(backdrop.top));
    program.Set("bottom", colour(backdrop.bottom));
    program.Set("glow", colour(backdrop.glow));
    program.Set("glowCenter", backdrop.glowCenter);
    program.Set("glowScale", Vec2(1 / backdrop.glowRadius, size.y / size.x / backdrop.glowRadius));
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(state->noLayout);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++state->drawCalls;
}

bool GraphicsDevice::CanPaintFirst() const {
    return state->target && state->target->HasAlpha();
}

void GraphicsDevice::BeginPaintFirst() {
    state->target->BindPicture();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    state->paintedFirst = true;
    UsePixels();
}

void GraphicsDevice::PutWorldUnder(std::span<const Rect> seen) {
    if (state->hasWorld) SmoothWorld(seen, true);
    UsePixels();
}

void GraphicsDevice::BeginOverlay() {
    const Rect whole{{}, state->target->Size()};
    BeginOverlay(std::span(&whole, 1));
}

void GraphicsDevice::BeginOverlay(std::span<const Rect> seen) {
    if (state->hasWorld) {
        SmoothWorld(seen, false);
    } else {
        // A frame without the world gives back the room that its parts took.
        KeepHeapTops(false);
        state->target->BindPicture();
        state->Clear();
    }
    UsePixels();
}

void GraphicsDevice::UsePixels() {
    const Vec2 size = state->target->Size();
    state->view.viewProjection = glm::ortho(0.0f, size.x, 0.0f, size.y);
    glDisable(GL_DEPTH_TEST);
}

void GraphicsDevice::SmoothWorld(std::span<const Rect> seen, bool under) {
    // The picture is a part of its own.
    state->AwaitLastPart();
    state->target->BindPicture();
    const Vec2 size = state->target->Size();
    if (seen.empty()) return;
    if (seen.size() == 1 && seen.front() == Rect{{}, size}) {
        // One triangle over the whole picture: two would each shade the blocks along their shared edge.
        state->corners.assign({{0, 0}, {0, 2 * size.y}, {2 * size.x, 0}});
        glBindVertexArray(state->pixelLayout);
        Stream(GL_ARRAY_BUFFER, state->pixelCorners, std::span<const Vec2>(state->corners));
    } else {
        StreamCorners(seen);
    }
    gl::Program& program = state->smoothing;
    program.Use();
    state->readyProgram = nullptr;
    program.Set("texelSize", 1.0f / size);
    glBindTexture(GL_TEXTURE_2D, state->target->World());
    // Under premultiplied paint, the world shows by what the paint leaves of each pixel, as if the paint were drawn
    // over it.
    SetEnabled(GL_BLEND, under);
    if (under) glBlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_ONE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(state->corners.size()));
    if (under) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GraphicsDevice::LoadPaint(const DrawList& list) {
    // A whole frame waits for its pictures as late as it can, so that the world is drawn meanwhile.
    if (Atlas::Shared().IsWhole()) state->cache.UploadAtlas(true);
    glBindVertexArray(state->paintLayout);
    Stream(GL_ARRAY_BUFFER, state->paintVertices, std::span(list.vertices));
    Stream(GL_ELEMENT_ARRAY_BUFFER, state->paintIndices, std::span(list.indices));
}

void GraphicsDevice::DrawPaint(std::span<const PaintBatch> batches) {
    DrawPaint(batches, [](int page) { return Atlas::Shared().PageSide(page); });
}

void GraphicsDevice::DrawPaint(std::span<const PaintBatch> batches, FunctionRef<int(int page)> pageSide) {
    state->readyProgram = nullptr;
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(state->paintLayout);
    for (const PaintBatch& batch : batches) {
        gl::Program& program = batch.flat ? state->flatPaint : batch.reveal < 1 ? state->revealingPaint : state->paint;
        program.Use();
        const int page = std::max(batch.page, 0);
        const int side = batch.texture ? 0 : pageSide(page);
        if (batch.texture) {
            state->cache.Bind(*batch.texture);
        } else {
            state->cache.BindAtlasPage(page, side);
        }
        const Vec2 texels = batch.texture ? batch.texture->Content().size : Size2(side);
        program.Set("viewProjection", state->view.viewProjection);
        program.Set("texelSize", 1.0f / texels);
        program.Set("reveal", batch.reveal);
        for (std::size_t drawn = 0; drawn < batch.indexCount;) {
            const std::size_t count = std::min<std::size_t>(batch.indexCount - drawn, 3 * paintTrianglesPerPart);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           IndexOffset(batch.firstIndex + drawn));
            ++state->drawCalls;
            drawn += count;
            state->unflushedTriangles += static_cast<std::int64_t>(count / 3);
            if (state->unflushedTriangles >= paintTrianglesPerPart) state->FlushPart();
        }
    }
}

void GraphicsDevice::DrawKeptPaint(const void* owner, std::uint64_t signature, const Rect& area,
                                   std::span<const PaintBatch> batches) {
    const Size2 size = area.Size();
    auto [at, isNew] = state->kept.try_emplace(owner);
    State::KeptPicture& picture = at->second;
    if (isNew || picture.size != size || picture.signature != signature) {
        if (picture.size != size) {
            picture.size = size;
            gl::Allocate(picture.color, size, nullptr);
            glBindFramebuffer(GL_FRAMEBUFFER, picture.frame);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.color, 0);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, picture.frame);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // The picture's texels lie where the screen's pixels do, so the paint covers them as it would cover those.
        const Mat4 onScreen =
            std::exchange(state->view.viewProjection, glm::ortho(area.min.x, area.max.x, area.min.y, area.max.y));
        DrawPaint(batches);
        state->view.viewProjection = onScreen;
        state->target->BindPicture();
        picture.signature = signature;
        ++state->keptDrawings;
    }
    picture.isDrawn = true;
    // Premultiplied, so that the picture over what lies below shows what its paint would have shown there.
    gl::Program& program = state->copy;
    program.Use();
    state->readyProgram = nullptr;
    program.Set("texelSize", 1.0f / Vec2(state->target->Size()));
    program.Set("origin", area.min);
    glBindTexture(GL_TEXTURE_2D, picture.color);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    StreamCorners(std::span(&area, 1));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(state->corners.size()));
    ++state->drawCalls;
    glBindVertexArray(state->paintLayout);
}

void GraphicsDevice::ForgetUnkeptPaint() {
    for (auto at = state->kept.begin(); at != state->kept.end();) {
        at = std::exchange(at->second.isDrawn, false) ? std::next(at) : state->kept.erase(at);
    }
}

int GraphicsDevice::KeptPictureCount() const {
    return static_cast<int>(state->kept.size());
}

int GraphicsDevice::KeptPictureDrawings() const {
    return state->keptDrawings;
}

void GraphicsDevice::Rehearse(Size2 size) {
    // On the driver's thread, which leaves the atlas to the main thread.
    BeginTarget(size, Colors::black, Output::Screen);
    // The driver compiles for a state when it is first drawn with, whatever the size of what is drawn. A cover just
    // large enough to outlast the smoothing's margin stamps a few pixels.
    glScissor(0, 0, 1, 1);
    const Rect cover{{}, Vec2(16)};
    CoverViews(std::span(&cover, 1));
    // The screen's paint; in the world also the paint that a material reveals, which an effect may begin with long
    // after the first frame, and which would then hold up the frame in which it begins.
    const auto paint = [this](bool inWorld) {
        const std::array<PaintVertex, 3> corners{};
        const std::array<std::uint32_t, 3> indices{0, 1, 2};
        glBindVertexArray(state->paintLayout);
        Stream(GL_ARRAY_BUFFER, state->paintVertices, std::span<const PaintVertex>(corners));
        Stream(GL_ELEMENT_ARRAY_BUFFER, state->paintIndices, std::span<const std::uint32_t>(indices));
        const std::array<PaintBatch, 3> batches{PaintBatch{.page = 0, .indexCount = indices.size()},
                                                PaintBatch{.page = 0, .flat = true, .indexCount = indices.size()},
                                                PaintBatch{.page = 0, .reveal = 0.5f, .indexCount = indices.size()}};
        // The main thread may be adding the atlas's first page meanwhile, which is always of this side.
        DrawPaint(std::span(batches).first(inWorld ? 3 : 2), [](int) { return Atlas::pageSide; });
    };
    // As a frame does: the paint first where the picture keeps alpha, and the world put under it.
    const bool paintFirst = CanPaintFirst();
    if (paintFirst) {
        glDisable(GL_SCISSOR_TEST);
        BeginPaintFirst();
        glEnable(GL_SCISSOR_TEST);
        paint(false);
    }
    const Tracked owner;
    const Geometry triangle{{{}, {}, {}}, {{0, 1, 2}}};
    // The surfaces that scenes use most, in light and out of it: painted and metal with a rim, and unlit.
    for (const int points : {0, 1}) {
        View view;
        view.lighting.pointCount = points;
        view.lighting.pointPlaces[0] = {0, 0, 0, 1};
        // Cleared whole, as a frame clears: a clear of part of the target would be drawn, with shaders of its own.
        glDisable(GL_SCISSOR_TEST);
        BeginView(view);
        glEnable(GL_SCISSOR_TEST);
        for (const MeshInstance& copy :
             {MeshInstance{.rim = Vec3(1)}, MeshInstance{.rim = Vec3(1), .metal = 1}, MeshInstance{.unlit = 1}}) {
            if (points == 0 || copy.unlit == 0) DrawMeshes({owner, triangle, 0}, 0, {}, std::span(&copy, 1));
        }
        if (points == 0) paint(true);
    }
    DrawBackdrop({});
    if (paintFirst) {
        const Rect whole{{}, Vec2(size)};
        PutWorldUnder(std::span(&whole, 1));
    } else {
        BeginOverlay();
        paint(false);
    }
    glDisable(GL_SCISSOR_TEST);
    glFinish();
}

Bitmap GraphicsDevice::ReadBack() {
    Bitmap bitmap = state->target->Read();
    bitmap.Unpremultiply();
    return bitmap;
}

void GraphicsDevice::Finish() {
    glFinish();
}

int GraphicsDevice::DrawCalls() const {
    return state->drawCalls;
}

std::int64_t GraphicsDevice::MeshTriangles() const {
    return state->triangles;
}

}  // namespace sw
