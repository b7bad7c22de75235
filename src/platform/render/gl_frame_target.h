// Where the renderer draws a frame. A surface that multisamples by itself (an MSAA window, with
// its own depth) is drawn straight into; any other gets a framebuffer of the renderer's own,
// multisampled where the driver allows, whose colour is resolved into the surface at the end of
// the frame. So edges are smooth wherever the frame ends up (the window, or pictures read back
// offscreen), and such a surface needs no depth of its own. Needs the renderer's context to be
// current.
#pragma once

namespace platform::gl {

class FrameTarget {
public:
    static constexpr int kSamples = 4;

    FrameTarget();
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds the framebuffer the frame draws into, sized to the surface (re-made on a resize).
    void Begin(int width, int height);
    // Binds it again after a pass drew elsewhere (the shadow map).
    void Bind() const;
    // Resolves our frame into the surface and leaves the surface bound, ready to be presented
    // or read back.
    void End();

private:
    void Release();

    bool own_ = false;  // drawing into our framebuffer rather than the surface's
    int samples_ = 0;   // of our framebuffer
    int width_ = 0, height_ = 0;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace platform::gl
