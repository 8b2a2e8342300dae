#pragma once

#include <optional>

#include "engine/backend/gl.h"

namespace sw {

/// Where a frame is drawn: first the world, with depth, into a texture of its own, then, through a pass that smooths
/// its edges, the picture, and the UI over that. The picture is the window's own when it is shown there, so that it
/// needs no copy.
class RenderTarget {
public:
    RenderTarget(Size2 itsSize, bool itsIsWindow);

    Size2 Size() const { return size; }
    bool IsWindow() const { return !picture; }
    /// Whether the picture keeps alpha: a picture of its own does, the window when its pixels have it.
    bool HasAlpha() const { return hasAlpha; }
    void BindWorld() const;
    /// The world's colours, for the pass that smooths them into the picture.
    const gl::Texture& World() const { return worldColor; }
    void BindPicture() const;
    /// Premultiplied.
    Bitmap Read() const;

private:
    struct Picture {
        gl::Renderbuffer color;
        gl::Framebuffer frame;
    };

    Size2 size;
    /// None when the picture is the window.
    std::optional<Picture> picture;
    gl::Renderbuffer depth;
    gl::Texture worldColor;
    gl::Framebuffer world;
    bool hasAlpha = true;
};

}  // namespace sw
