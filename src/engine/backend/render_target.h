#pragma once

#include "engine/backend/gl.h"

namespace sw {

/// Where a frame is drawn: first the world, with depth, into a texture of its own, then, through a pass that smooths
/// its edges, the picture, and the UI over that.
class RenderTarget {
public:
    explicit RenderTarget(Size2 itsSize);

    Size2 Size() const { return size; }
    void BindWorld() const;
    /// The world's colours, for the pass that smooths them into the picture.
    const gl::Texture& World() const { return worldColor; }
    void BindPicture() const;
    /// Premultiplied.
    Bitmap Read() const;
    void CopyToWindow() const;

private:
    void Copy(GLuint from, GLuint to) const;

    Size2 size;
    gl::Renderbuffer pictureColor;
    gl::Framebuffer picture;
    gl::Renderbuffer depth;
    gl::Texture worldColor;
    gl::Framebuffer world;
};

}  // namespace sw
