// The GLES 3.0 renderer: an engine system whose Render hook draws the scene for every active
// camera, then the interface canvas on top. Needs a current context (GlSurface) for its whole
// life; headless hosts do not install it and the render components keep their data only.
//
// Per camera: a shadow map from the first active directional light, then the draw list in
// queue order (queue 1998 before ordinary geometry at 2000, transparent queues back to front).
// Items that share mesh, texture and state go out as one instanced draw, whatever their
// colours: a tray of balls is one call. Frames are multisampled (gl::FrameTarget).
#pragma once

#include <memory>

#include "platform/core/engine.h"
#include "platform/render/pixel_image.h"

namespace platform {

struct CanvasDrawList;

struct RendererStats {
    int drawCalls = 0;        // of the last frame, shadow pass included
    int instancesDrawn = 0;   // mesh instances of the last frame's main passes
    int glErrors = 0;         // since start-up; anything but 0 is a bug
};

class Renderer final : public EngineSystem {
public:
    // With 16-bit depth, 8 MB. A shadow distance of 90 (the main scene's) spreads the map over
    // about 120 units: at 1024 a texel covered four screen pixels and shadow edges showed its
    // steps, at 2048 it covers two, which the filter smooths. On llvmpipe (540 x 960) that
    // costs 1 to 3 ms a frame more.
    static constexpr int kShadowMapSize = 2048;

    // Compiles the programs; throws std::runtime_error when the context cannot run them.
    Renderer();
    ~Renderer() override;

    void Render(Engine& engine) override;

    // Reads back the frame just drawn (before the host presents it).
    PixelImage ReadPixels() const;
    const RendererStats& stats() const;

private:
    void DrawCanvas(const CanvasDrawList& canvas);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
