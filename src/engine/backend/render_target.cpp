/*
 * Sets up and binds two framebuffers of one size: the world's, with colour and depth, and the
 * picture's, which is the window or a renderbuffer of its own. Every method needs the GL context
 * to be current and changes its framebuffer binding.
 */
#include "engine/backend/render_target.h"

#include <fmt/core.h>

#include "base/error.h"

namespace sw {

RenderTarget::RenderTarget(Size2 itsSize, bool itsIsWindow) : size(itsSize) {
    if (!itsIsWindow) {
        // Must come before `BindPicture`, which takes a missing `picture` to mean the window.
        picture.emplace();
        BindPicture();
        glBindRenderbuffer(GL_RENDERBUFFER, picture->color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, picture->color);
    } else {
        BindPicture();
        GLint alphaBits = 0;
        // `GL_BACK` names an attachment of the window's framebuffer only, so that one must be
        // bound here.
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                              &alphaBits);
        hasAlpha = alphaBits > 0;
    }
    BindWorld();
    gl::Allocate(worldColor, size, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, worldColor, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // Tests the framebuffer bound last, the world's.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw Error(fmt::format("The graphics driver cannot draw at {}x{}.", size.x, size.y));
    }
}

void RenderTarget::BindWorld() const {
    glBindFramebuffer(GL_FRAMEBUFFER, world);
    // The viewport belongs to the context, not to the framebuffer, so it is set with each binding.
    glViewport(0, 0, size.x, size.y);
}

void RenderTarget::BindPicture() const {
    glBindFramebuffer(GL_FRAMEBUFFER, picture ? GLuint{picture->frame} : 0);
    glViewport(0, 0, size.x, size.y);
}

// Waits for the drawing to finish and leaves the picture bound. GL hands over the bottom row
// first.
Bitmap RenderTarget::Read() const {
    Bitmap bitmap(size);
    BindPicture();
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

}  // namespace sw
