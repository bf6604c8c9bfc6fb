/*
 * Builds an offscreen framebuffer with colour and depth and, when multisampled, a second plain one
 * that its picture is copied into for reading. The order of use is create(), bind(), drawing, then
 * resolve() before the pixels are read.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::render {
namespace {

GlFramebuffer makeFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return GlFramebuffer(id);
}

// A count of 1 or less gives ordinary storage. The new renderbuffer stays bound.
GlRenderbuffer makeRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    }
    return GlRenderbuffer(id);
}

// Checks whichever framebuffer is bound now, so the caller binds and attaches first.
bool isComplete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    log::error(std::string("The offscreen ") + what + " framebuffer is incomplete (status " +
               std::to_string(status) + "); try fewer samples or a smaller size");
    return false;
}

}  // namespace

bool RenderTarget::create(glm::ivec2 size, int samples) {
    if (size.x <= 0 || size.y <= 0) {
        log::error("A render target needs a positive size, got " + std::to_string(size.x) + "x" +
                   std::to_string(size.y));
        return false;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 where the driver allows 4 gives 4; asking for 1 or less gives 0, which means no
    // multisampling.
    samples_ = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    if (samples > 1 && samples_ < samples) {
        log::info("Render target uses " + std::to_string(samples_) + " samples, the most this driver allows");
    }
    size_ = size;
    drawFramebuffer_ = makeFramebuffer();
    drawColour_ = makeRenderbuffer(GL_RGBA8, size, samples_);
    drawDepth_ = makeRenderbuffer(GL_DEPTH_COMPONENT24, size, samples_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColour_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_.id());
    if (!isComplete("drawing")) return false;
    // glReadPixels cannot read a multisampled framebuffer, so the picture needs a single-sample
    // copy. Only colour is copied, so this one has no depth.
    if (samples_ > 1) {
        readFramebuffer_ = makeFramebuffer();
        readColour_ = makeRenderbuffer(GL_RGBA8, size, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, readFramebuffer_.id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, readColour_.id());
        if (!isComplete("resolve")) return false;
    }
    // Leaves the target bound, so drawing can start without a call to bind().
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.id());
    return true;
}

void RenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.id()); }

void RenderTarget::resolve() const {
    if (samples_ <= 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_.id());
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFramebuffer_.id());
    // Source and destination rectangles have to match when samples are resolved. The blit merges
    // each pixel's samples into one colour.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Reads now come from the resolved copy, while further drawing still goes to the multisampled
    // framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer_.id());
}

}  // namespace engine::render
