#pragma once

#include "engine/backend/gl.h"

namespace sw {

/// Where a frame is drawn: first the world, with depth and smoothed edges, then the UI over the result.
class RenderTarget {
public:
    RenderTarget(Size2 itsSize, int samples);

    Size2 Size() const { return size; }
    void BindWorld() const;
    /// Resolves the world's samples and binds the finished picture.
    void FinishWorld() const;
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
    gl::Renderbuffer sampledColor;
    gl::Framebuffer sampled;
};

}  // namespace sw
