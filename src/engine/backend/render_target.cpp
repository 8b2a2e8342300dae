#include "engine/backend/render_target.h"

#include <fmt/core.h>

#include "base/error.h"

namespace sw {

RenderTarget::RenderTarget(Size2 itsSize, int samples) : size(itsSize) {
    const auto attach = [&](GLuint buffer, GLenum attachment, GLenum format, int itsSamples) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, itsSamples, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    BindPicture();
    attach(pictureColor, GL_COLOR_ATTACHMENT0, GL_RGBA8, 0);
    BindWorld();
    attach(sampledColor, GL_COLOR_ATTACHMENT0, GL_RGBA8, samples);
    attach(depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, samples);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw Error(fmt::format("The graphics driver cannot draw at {}x{}.", size.x, size.y));
    }
}

void RenderTarget::BindWorld() const {
    glBindFramebuffer(GL_FRAMEBUFFER, sampled);
    glViewport(0, 0, size.x, size.y);
}

void RenderTarget::FinishWorld() const {
    Copy(sampled, picture);
    BindPicture();
}

void RenderTarget::BindPicture() const {
    glBindFramebuffer(GL_FRAMEBUFFER, picture);
    glViewport(0, 0, size.x, size.y);
}

Bitmap RenderTarget::Read() const {
    Bitmap bitmap(size);
    BindPicture();
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

void RenderTarget::CopyToWindow() const {
    Copy(picture, 0);
}

void RenderTarget::Copy(GLuint from, GLuint to) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace sw
