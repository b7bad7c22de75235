/*
 * Opens an SDL window with a GL context and owns both until destruction. The constructor starts
 * the video subsystem, sets the context attributes before each attempt at a window, and keeps the
 * first pair that works. It then makes the context current, because the swap interval and the
 * renderer string are both read or set through it. The destructor releases context, window and
 * subsystem in that order.
 */
#include "platform/render/gl_surface.h"

#include <stdexcept>
#include <string_view>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

namespace platform {

namespace {

// SDL applies these attributes when the window and context are created, so this must run before
// SDL_CreateWindow. The reset drops whatever an earlier attempt asked for.
void RequestContext(int samples, bool depth) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, samples > 1 || depth ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

}  // namespace

GlSurface::GlSurface(const SurfaceOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Multisampled first; a driver without it gets a plain context. SDL's offscreen driver
    // claims samples, yet its pixels read back with hard edges: there the renderer multisamples
    // on its own.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::string_view(driver) == "offscreen";
    // With 4 samples the attempts are {4, 0}; with 0 or 1 the first attempt is already plain and
    // the loop stops after it.
    for (int samples : {offscreen ? 0 : options.samples, 0}) {
        RequestContext(samples, options.depth);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        // The window was created for the attributes just tried, so the next attempt needs a new
        // one.
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (samples <= 1) break;
    }
    if (!context_) {
        // Copied before the shutdown below can change SDL's error. The destructor does not run
        // when a constructor throws, so the subsystem is released here.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create an OpenGL ES 3.0 context: " + reason);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Adaptive vsync where offered, else plain vsync; without either the host paces frames.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rendererName_ = name ? name : "unknown";
}

GlSurface::~GlSurface() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlSurface::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlSurface::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace platform
