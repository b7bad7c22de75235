// [Renderer] Draws the render check scene offscreen (SDL's offscreen driver on Mesa, no display)
// and reads the pixels back. Without a GL context the test fails: it never passes by drawing
// nothing.
#include <gtest/gtest.h>

#include "allocation_count.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>
#include <glm/gtx/component_wise.hpp>

#include "platform/canvas/canvas_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/gl_surface.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/pixel_image.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_check_scene.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

using namespace platform;

// Mesa's driver keeps caches for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\nleak:libGLESv2\n";
}

namespace {

class RenderCheck : public ::testing::Test {
protected:
    RenderCheck() {
        if (!surface) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            SurfaceOptions options;
            options.hidden = true;
            options.vsync = false;
            // Throws, failing the test with SDL's reason, when there is no context. Kept to the
            // end of the process: closing it unloads the GL driver, whose own allocations a leak
            // check could then not name.
            surface = new GlSurface(options);
        }
        int w = 0, h = 0;
        surface->DrawableSize(w, h);
        engine.AddSystem(std::make_unique<Screen>(w, h));
        engine.AddSystem(std::make_unique<CanvasSystem>(glm::ivec2(w, h)));
        renderer = &engine.AddSystem(std::make_unique<Renderer>());
        scene = BuildRenderCheckScene(engine.scene());
    }

    PixelImage Draw() {
        engine.RunFixedFrames(1);
        EXPECT_EQ(renderer->stats().glErrors, 0);
        return renderer->ReadPixels();
    }
    glm::vec4 At(const PixelImage& image, const glm::vec3& world) const {
        const glm::vec3 s = scene.camera->WorldToScreenPoint(world);
        const glm::u8vec4 p = image.At(static_cast<int>(s.x), static_cast<int>(s.y));
        return glm::vec4(p) / 255.0f;
    }

    static GlSurface* surface;
    Engine engine;
    Renderer* renderer = nullptr;
    RenderCheckScene scene;
};

GlSurface* RenderCheck::surface = nullptr;

// The colour an object was given, seen under the light: the same hue, with its strongest
// channel still the strongest and the weak ones still weak.
::testing::AssertionResult LooksLike(const glm::vec4& seen, const glm::vec4& given) {
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            if (given[a] > given[b] + 0.3f && !(seen[a] > seen[b] + 0.15f))
                return ::testing::AssertionFailure()
                       << "seen (" << seen.r << ", " << seen.g << ", " << seen.b << ") for (" << given.r << ", "
                       << given.g << ", " << given.b << ")";
    return ::testing::AssertionSuccess();
}

// Green channel at a fractional pixel position, bilinear: shadow edges are found to a fraction
// of a pixel.
float GreenAt(const PixelImage& image, glm::vec2 p) {
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    const float fx = p.x - static_cast<float>(x), fy = p.y - static_cast<float>(y);
    auto g = [&](int px, int py) { return static_cast<float>(image.At(px, py).g); };
    return (g(x, y) * (1 - fx) + g(x + 1, y) * fx) * (1 - fy) + (g(x, y + 1) * (1 - fx) + g(x + 1, y + 1) * fx) * fy;
}

// Where, from -reach to +reach along `normal` through `at`, the green channel first rises
// through the middle between its two ends.
float RiseAlong(const PixelImage& image, glm::vec2 at, glm::vec2 normal, float reach) {
    const float step = 0.25f;
    const float middle = (GreenAt(image, at - normal * reach) + GreenAt(image, at + normal * reach)) * 0.5f;
    float previous = GreenAt(image, at - normal * reach);
    for (float t = -reach + step; t <= reach; t += step) {
        const float g = GreenAt(image, at + normal * t);
        if (g >= middle && previous < middle) return t - step * (g - middle) / (g - previous);
        previous = g;
    }
    return reach;
}

// The largest distance of the points (i, values[i]) from their least-squares line.
float WorstDistanceFromLine(const std::vector<float>& values) {
    const float n = static_cast<float>(values.size());
    float sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float x = static_cast<float>(i);
        sx += x;
        sy += values[i];
        sxx += x * x;
        sxy += x * values[i];
    }
    const float slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const float offset = (sy - slope * sx) / n;
    float worst = 0.0f;
    for (std::size_t i = 0; i < values.size(); ++i)
        worst = std::max(worst, std::abs(values[i] - (offset + slope * static_cast<float>(i))));
    return worst;
}

}  // namespace

TEST_F(RenderCheck, ObjectsShowTheirColoursWhereTheCameraPutsThem) {
    const PixelImage image = Draw();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4 * 97)
        colours.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
    EXPECT_GT(colours.size(), 50u) << "the frame is nearly blank";

    EXPECT_TRUE(LooksLike(At(image, scene.boxTop), scene.boxColor));
    EXPECT_TRUE(LooksLike(At(image, scene.ballCenter + glm::vec3(0, scene.ballRadius, 0)), scene.ballColor));
    EXPECT_TRUE(LooksLike(At(image, scene.floorPoint), scene.floorColor));
    const glm::u8vec4 sky = image.At(image.width / 2, 2);
    const glm::vec4 background = scene.camera->backgroundColor * 255.0f;
    EXPECT_NEAR(sky.r, background.r, 2.0f);
    EXPECT_NEAR(sky.b, background.b, 2.0f);
    // Shadows darken the floor next to the box, away from the light, but not in the open.
    const glm::vec4 open = At(image, scene.floorPoint);
    const glm::vec4 shaded = At(image, scene.shadowPoint);
    EXPECT_LT(shaded.g, open.g * 0.8f);
}

TEST_F(RenderCheck, SidesDarkenTowardsTheGroundWithTheContactShadeOnly) {
    // A pillar on the floor, its front face towards the camera and the light.
    GameObject& pillar = engine.scene().CreateGameObject("Pillar");
    pillar.transform().SetPosition({-3.5f, 1.0f, 2.5f});
    auto& renderer = pillar.AddComponent<MeshRenderer>();
    renderer.mesh = Mesh::FromShape(BoxShape{{1.0f, 2.0f, 1.0f}});
    renderer.sharedMaterial = Material::Lit(glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    const glm::vec3 foot{-3.5f, 0.06f, 1.99f}, high{-3.5f, 1.6f, 1.99f};
    DirectionalLight* light = engine.scene().FindObjectsOfType<DirectionalLight>().front();

    PixelImage image = Draw();
    EXPECT_NEAR(At(image, foot).g, At(image, high).g, 0.03f) << "off, the face is lit evenly";
    light->groundOcclusionHeight = 0.5f;
    light->groundOcclusionStrength = 0.5f;
    image = Draw();
    EXPECT_LT(At(image, foot).g, At(image, high).g * 0.7f) << "the foot is not shaded";
    EXPECT_TRUE(LooksLike(At(image, scene.boxTop), scene.boxColor)) << "a top takes no shade";
    EXPECT_TRUE(LooksLike(At(image, scene.floorPoint), scene.floorColor)) << "the floor takes no shade";
}

TEST_F(RenderCheck, TextIsDrawnInItsColour) {
    const PixelImage image = Draw();
    const glm::vec3 centre = scene.camera->WorldToScreenPoint(scene.textCenter);
    int bright = 0;
    for (int y = -15; y <= 15; ++y)
        for (int x = -120; x <= 120; ++x) {
            const glm::u8vec4 p = image.At(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y);
            bright += p.r > 240 && p.g > 240 && p.b > 240;
        }
    EXPECT_GT(bright, 800) << "no white glyphs around the text's place";
}

TEST_F(RenderCheck, DepthMaskCutsTheFloorOverTheHole) {
    // Through the opening: the ball lying in the pit, below the floor.
    EXPECT_TRUE(LooksLike(At(Draw(), scene.holeBallTop), scene.holeBallColor));
    // Without the mask the floor covers it.
    engine.scene().Find("DepthMask")->SetActive(false);
    EXPECT_TRUE(LooksLike(At(Draw(), scene.holeBallTop), scene.floorColor));
}

TEST_F(RenderCheck, BallsOfOneMeshGoOutAsOneInstancedDraw) {
    Draw();
    const int calls = renderer->stats().drawCalls;
    // Ten more balls, each with its own colour, cost no extra draw call.
    GameObject* ball = engine.scene().Find("Ball");
    auto* original = ball->GetComponent<MeshRenderer>();
    for (int i = 0; i < 10; ++i) {
        GameObject& extra = engine.scene().CreateGameObject("Extra");
        extra.transform().SetPosition({-2.0f + 0.45f * i, 0.4f, -4.0f});
        auto& r = extra.AddComponent<MeshRenderer>();
        r.mesh = original->mesh;
        r.sharedMaterial = original->sharedMaterial;
        r.material().SetColor("_BaseColor", {0.1f * i, 0.5f, 1.0f - 0.1f * i, 1.0f});
    }
    Draw();
    EXPECT_EQ(renderer->stats().drawCalls, calls);
}

TEST_F(RenderCheck, ASteadyFrameAllocatesNothing) {
    if (!kCountsAllocations) GTEST_SKIP() << "allocations are not counted in this build";
    for (int i = 0; i < 3; ++i) engine.RunFixedFrames(1);  // buffers, uploads and glyphs settle
    const std::size_t before = AllocationCount();
    engine.RunFixedFrames(2);
    const std::size_t during = AllocationCount() - before;
    EXPECT_EQ(during, 0u);
}

// GPU copies belong to the renderer that made them: another renderer's life, on the same
// context, must not make this one's copies stale (re-made, and their names leaked, every frame).
TEST_F(RenderCheck, AnotherRendererComingAndGoingLeavesThisOnesCopiesInUse) {
    if (!kCountsAllocations) GTEST_SKIP() << "allocations are not counted in this build";
    Draw();
    { Renderer other; }
    for (int i = 0; i < 3; ++i) engine.RunFixedFrames(1);
    const std::size_t before = AllocationCount();
    engine.RunFixedFrames(2);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_TRUE(LooksLike(At(Draw(), scene.boxTop), scene.boxColor));
}

TEST_F(RenderCheck, AStillSceneDrawsTheSameFrameTwice) {
    // Nothing in the render check scene moves: two frames must match byte for byte, shadows and
    // multisampled edges included.
    const PixelImage first = Draw();
    const PixelImage second = Draw();
    ASSERT_EQ(first.rgba.size(), second.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < first.rgba.size(); i += 4)
        differing += !std::equal(first.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                                 first.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4),
                                 second.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_EQ(differing, 0u) << "pixels changed between two frames of a still scene";
}

TEST_F(RenderCheck, GeometryEdgesAreAntiAliased) {
    // The box alone on the floor, both in flat colours: without multisampling every pixel is one
    // colour or the other, with it the outline blends them.
    for (Transform* root : engine.scene().roots()) {
        const std::string& name = root->gameObject().name();
        if (name != "Camera" && name != "Box" && name != "Floor") root->gameObject().SetActive(false);
    }
    GameObject* box = engine.scene().Find("Box");
    box->GetComponent<MeshRenderer>()->material().shading = ShadingModel::Unlit;
    engine.scene().Find("Floor")->GetComponent<MeshRenderer>()->material().shading = ShadingModel::Unlit;
    const PixelImage image = Draw();
    const glm::ivec2 centre(glm::vec2(scene.camera->WorldToScreenPoint(box->transform().position())));
    const glm::u8vec4 inside = image.At(centre.x, centre.y);
    const glm::u8vec4 outside = image.At(centre.x, centre.y - 110);
    ASSERT_NE(inside, outside);
    auto near = [](glm::u8vec4 a, glm::u8vec4 b) {
        return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
    };
    int blended = 0;
    for (int y = centre.y - 100; y <= centre.y + 100; ++y)
        for (int x = centre.x - 90; x <= centre.x + 90; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            blended += !near(p, inside) && !near(p, outside);
        }
    // The outline is some 500 pixels long.
    EXPECT_GT(blended, 200) << "the box's outline is drawn without anti-aliasing";
}

TEST_F(RenderCheck, ShadowOfAStraightEdgeIsAStraightEdge) {
    // The box's top edge on its -X side throws a straight shadow edge onto the floor. Found to a
    // fraction of a pixel at stations along its middle, it must not wander off its line: the
    // shadow map's texel steps would.
    const PixelImage image = Draw();
    const Transform& box = engine.scene().Find("Box")->transform();
    const glm::vec3 light = glm::normalize(engine.scene().Find("Sun")->transform().forward());
    auto shadowOnFloor = [&](glm::vec3 local) {
        const glm::vec3 top = glm::vec3(box.localToWorldMatrix() * glm::vec4(local, 1.0f));
        return glm::vec2(scene.camera->WorldToScreenPoint(top - light * (top.y / light.y)));
    };
    const glm::vec2 a = shadowOnFloor({-0.7f, 0.5f, -0.7f}), b = shadowOnFloor({-0.7f, 0.5f, 0.7f});
    ASSERT_GT(glm::length(b - a), 60.0f);
    const glm::vec2 along = glm::normalize(b - a);
    glm::vec2 outwards(-along.y, along.x);  // out of the shadow, onto open floor
    const glm::vec2 middle = (a + b) * 0.5f;
    if (GreenAt(image, middle + outwards * 12.0f) < GreenAt(image, middle - outwards * 12.0f)) outwards = -outwards;
    std::vector<float> edge;
    for (int i = 0; i < 48; ++i)
        edge.push_back(RiseAlong(image, glm::mix(a, b, 0.2f + 0.6f * static_cast<float>(i) / 47.0f), outwards, 12.0f));
    EXPECT_LT(WorstDistanceFromLine(edge), 0.5f) << "the shadow's edge steps (pixels off its line)";
}

// Offscreen the surface does not multisample: the renderer draws into a multisampled frame of
// its own, with its own depth, and only colour reaches the surface, which needs no depth (at
// 1080 x 1920 that would be 8 MB held for nothing). The other checks see that the frame still
// has depth and smooth edges.
TEST_F(RenderCheck, TheSurfaceHoldsNoDepthWhenTheRendererDrawsIntoItsOwnFrame) {
    Draw();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint surfaceDepth = -1;
    glGetIntegerv(GL_DEPTH_BITS, &surfaceDepth);
    EXPECT_EQ(surfaceDepth, 0);
}

// The shadow pass culls a closed caster's faces turned away from the light. The same triangles
// drawn as a sphere (closed) and as plain data (open, nothing culled) must shade the ball the
// same; culling the faces towards the light instead would leave its far side in the map and
// shadow its own lit side. On the floor only the shadow's outline may move, by a few texels
// whose edges the rasteriser decides by the winding.
TEST_F(RenderCheck, AClosedCasterCastsTheSameShadowWithItsHiddenFacesCulled) {
    auto* ball = engine.scene().Find("Ball")->GetComponent<MeshRenderer>();
    SphereShape shape = std::get<SphereShape>(*ball->mesh->shape());
    shape.segments = 14;  // few enough to be its own caster
    shape.rings = 10;
    ball->mesh = Mesh::FromShape(shape);
    ASSERT_TRUE(ball->mesh->closed());
    const PixelImage closed = Draw();
    ball->mesh = Mesh::FromData(GenerateMesh(shape));
    ASSERT_FALSE(ball->mesh->closed());
    const PixelImage open = Draw();

    const glm::vec3 centre = scene.camera->WorldToScreenPoint(scene.ballCenter);
    const float radius = glm::length(glm::vec2(scene.camera->WorldToScreenPoint(scene.ballCenter + glm::vec3(shape.radius, 0, 0))) -
                                     glm::vec2(centre));
    int differingOnBall = 0, worst = 0;
    for (int y = 0; y < open.height; ++y)
        for (int x = 0; x < open.width; ++x) {
            const glm::ivec4 a(open.At(x, y)), b(closed.At(x, y));
            const int difference = glm::compMax(glm::abs(a - b));
            worst = std::max(worst, difference);
            differingOnBall += difference > 0 && glm::length(glm::vec2(x, y) - glm::vec2(centre)) < radius - 1.0f;
        }
    EXPECT_EQ(differingOnBall, 0) << "the ball shades itself differently with its caster culled";
    EXPECT_LE(worst, 24) << "the shadow changed by more than its outline's texels";
}
