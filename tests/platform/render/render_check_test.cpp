// [Renderer] Draws the render check scene offscreen and reads pixels back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/gl_surface.h"
#include "platform/render/image.h"
#include "platform/render/render_check_scene.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

using namespace platform;

TEST(Renderer, DrawsTheCheckScene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SurfaceOptions options;
    options.hidden = true;
    GlSurface surface(options);
    Engine engine;
    int w = 0, h = 0;
    surface.DrawableSize(w, h);
    engine.AddSystem(std::make_unique<Screen>(w, h));
    auto& renderer = engine.AddSystem(std::make_unique<Renderer>());
    BuildRenderCheckScene(engine.scene());
    engine.RunFixedFrames(1);
    const Image image = renderer.ReadPixels();
    SavePng(image, "render_check.png");
    EXPECT_EQ(renderer.stats().glErrors, 0);
}
