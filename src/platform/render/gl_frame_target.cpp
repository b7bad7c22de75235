#include "platform/render/gl_frame_target.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "platform/render/gl_program.h"

namespace platform::gl {

namespace {

// Colour and depth of the given size and samples (0: none), attached to a new framebuffer, which
// is left bound.
void Allocate(int samples, int width, int height, unsigned& framebuffer, unsigned& color, unsigned& depth) {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

void Resolve(unsigned framebuffer, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

FrameTarget::FrameTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint surfaceSamples = 0, surfaceDepth = 0, maxSamples = 0;
    glGetIntegerv(GL_SAMPLES, &surfaceSamples);
    glGetIntegerv(GL_DEPTH_BITS, &surfaceDepth);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (surfaceSamples > 1 && surfaceDepth > 0) return;
    // A multisampled resolve needs the surface's colour format. Tried once on a single pixel;
    // where it is refused, our frame goes without multisampling but keeps its own depth, which
    // the surface lacks. (Errors still pending from before the renderer existed are dropped by
    // the first try.)
    TakeErrorCount();
    for (const int samples : {maxSamples >= 2 ? std::min<int>(kSamples, maxSamples) : 0, 0}) {
        Allocate(samples, 1, 1, framebuffer_, color_, depth_);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) Resolve(framebuffer_, 1, 1);
        own_ = complete && TakeErrorCount() == 0;
        samples_ = samples;
        Release();
        if (own_) break;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void FrameTarget::Begin(int width, int height) {
    if (own_ && (width != width_ || height != height_)) {
        Release();
        Allocate(samples_, width, height, framebuffer_, color_, depth_);
        width_ = width;
        height_ = height;
    }
    Bind();
}

void FrameTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, own_ ? framebuffer_ : 0); }

void FrameTarget::End() {
    if (!own_) return;
    Resolve(framebuffer_, width_, height_);
    // The samples are spent: a tiled GPU need not write them back to memory.
    const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, attachments);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace platform::gl
