// A window with an OpenGL ES 3.0 context made current on it, through SDL. With
// SDL_VIDEODRIVER=offscreen it needs no display at all (Mesa's llvmpipe draws into memory).
#pragma once

#include <string>

struct SDL_Window;

namespace platform {

struct SurfaceOptions {
    std::string title = "Ballroute";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    // Multisampling asked of the window system (phones resolve it on chip at little cost). Where
    // it is not offered the surface falls back to none, and the renderer multisamples on its own.
    int samples = 4;
    // Depth on a surface without multisampling, for code that draws straight into it. The
    // renderer needs none there (it draws into a framebuffer of its own, with depth), and at
    // 1080 x 1920 it would hold 8 MB for nothing. A multisampled surface always has depth.
    bool depth = false;
};

class GlSurface {
public:
    // Throws std::runtime_error with SDL's reason when no window or no ES 3.0 context can be
    // made: there is no silent fallback to drawing nothing.
    explicit GlSurface(const SurfaceOptions& options);
    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    SDL_Window* window() const { return window_; }
    // Pixels the context draws into (may differ from the window size on high-density screens).
    void DrawableSize(int& width, int& height) const;
    // Shows the frame just drawn.
    void Present();
    // The GL_RENDERER string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& rendererName() const { return rendererName_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string rendererName_;
};

}  // namespace platform
