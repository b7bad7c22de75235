// [FailPanelText] The fail panel's title and reason read from their first frame, before the dark
// backdrop fades in behind them: drawn offscreen on a light level, each glyph's fill stands out
// from what lies right round it (its outline, or else the scene) by at least 3:1 for the large
// title and 4.5:1 for the reason. The frame is kept in the build tree (scratch/fail-panel-text) to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop_host.h"
#include "flow/game_manager.h"
#include "platform/canvas/image.h"
#include "platform/canvas/outline.h"
#include "platform/canvas/text.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/gl_surface.h"
#include "platform/render/pixel_image.h"
#include "platform/render/renderer.h"
#include "shared/luminance_contrast.h"
#include "tools/catalogue_levels.h"
#include "tools/level_session.h"
#include "tools/scratch_folder.h"

// Mesa's driver keeps caches for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\nleak:libGLESv2\n";
}

namespace ballroute {
namespace {

// The least for large text (the title), and for text of ordinary weight.
constexpr float kLeastTitleContrast = 3.0f;
constexpr float kLeastTextContrast = 4.5f;
// How far beyond a glyph's edge its surround is looked for, in pixels of a 540 x 960 frame.
constexpr int kSurround = 5;
// Go at the start of this level loses: balls escape.
constexpr const char* kLightLevel = "levels/easy/Level2";
constexpr int kFramesToFail = 60 * 60;

glm::vec4 ColorAt(const platform::PixelImage& image, int x, int y) { return glm::vec4(image.At(x, y)) / 255.0f; }

// The pixels a glyph covers fully: black where the text was drawn black and white where it was
// drawn white, whatever lay behind.
std::vector<glm::ivec2> CoveredPixels(const platform::PixelImage& black, const platform::PixelImage& white) {
    std::vector<glm::ivec2> covered;
    for (int y = 0; y < black.height; ++y)
        for (int x = 0; x < black.width; ++x) {
            const glm::vec4 b = ColorAt(black, x, y), w = ColorAt(white, x, y);
            if (std::max({b.r, b.g, b.b}) < 0.03f && std::min({w.r, w.g, w.b}) > 0.97f) covered.push_back({x, y});
        }
    return covered;
}

// Where a glyph's fill ends, what lies just beyond it: from each fill pixel next to one that is not
// fill, a few pixels outwards, past the blend at the glyph's edge, to the strongest contrast there
// (the outline, or else the scene). The tenth percentile over the glyphs' edges, so that a stray
// pixel does not decide.
float EdgeContrast(const platform::PixelImage& image, const std::vector<glm::ivec2>& fill, const glm::vec4& textColor) {
    std::vector<bool> isFill(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), false);
    auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x); };
    for (const glm::ivec2& p : fill) isFill[index(p.x, p.y)] = true;
    const glm::ivec2 outwards[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<float> ratios;
    for (const glm::ivec2& p : fill)
        for (const glm::ivec2& step : outwards) {
            const glm::ivec2 next = p + step;
            if (next.x < 0 || next.y < 0 || next.x >= image.width || next.y >= image.height || isFill[index(next.x, next.y)])
                continue;
            float strongest = 1.0f;
            for (int k = 1; k <= kSurround; ++k) {
                const glm::ivec2 q = p + step * k;
                if (q.x < 0 || q.y < 0 || q.x >= image.width || q.y >= image.height) break;
                strongest = std::max(strongest, ContrastRatio(textColor, ColorAt(image, q.x, q.y)));
            }
            ratios.push_back(strongest);
        }
    std::sort(ratios.begin(), ratios.end());
    return ratios.empty() ? 0.0f : ratios[ratios.size() / 10];
}

platform::Text& FindText(platform::Scene& scene, const std::string& name) {
    for (platform::Text* text : scene.FindObjectsOfType<platform::Text>())
        if (text->gameObject().name() == name) return *text;
    throw std::runtime_error("no text " + name);
}

TEST(FailPanelText, TitleAndReasonReadOnTheLightSceneAtTheFirstFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const ScratchFolder scratch("ballroute-fail-panel-text");
    platform::SurfaceOptions options;
    options.width = 540;
    options.height = 960;
    options.hidden = true;
    options.vsync = false;
    // Kept to the end of the process: closing it unloads the GL driver, whose own allocations a
    // leak check could then not name.
    static platform::GlSurface* const surface = new platform::GlSurface(options);

    const std::vector<CatalogueLevel> levels =
        FindLevels(LevelSession::ListCatalogue({BALLROUTE_CONTENT_DIR, scratch.path() / "catalogue"}), {kLightLevel});
    ASSERT_EQ(levels.size(), 1u);
    platform::Renderer* renderer = nullptr;
    LevelSession session({BALLROUTE_CONTENT_DIR, scratch.path() / "play"},
                         [&](platform::Engine& engine) { renderer = &engine.AddSystem(std::make_unique<platform::Renderer>()); });
    DesktopHost host(*surface, session.engine(), *renderer);
    session.SetFrameRunner([&host] { host.RunOneFrame(true); });
    session.Start(levels.front());

    GameManager& game = session.game();
    game.play.OnGoButtonPressed();
    ASSERT_TRUE(game.play.panelFail);
    int frames = 0;
    while (!game.play.panelFail->gameObject().activeInHierarchy() && frames++ < kFramesToFail) session.RunFrame();
    ASSERT_TRUE(game.play.panelFail->gameObject().activeInHierarchy()) << "Go at the start of " << kLightLevel << " did not fail";
    const platform::PixelImage with = renderer->ReadPixels();
    const std::filesystem::path kept = std::filesystem::path(BALLROUTE_TEST_SCRATCH_DIR) / "fail-panel-text";
    std::filesystem::create_directories(kept);
    platform::SavePng(with, kept / "fail-panel-first-frame.png");

    platform::Scene& scene = session.engine().scene();
    struct Case {
        const char* name;
        float least;
    };
    for (const Case& c : {Case{"FailTitle", kLeastTitleContrast}, Case{"failSubText", kLeastTextContrast}}) {
        const char* name = c.name;
        SCOPED_TRACE(name);
        platform::Text& text = FindText(scene, name);
        ASSERT_TRUE(text.isActiveAndEnabled());
        // The same frame with the text alone in black, then in white, shows which pixels it covers.
        auto* outline = text.gameObject().GetComponent<platform::Outline>();
        if (outline) outline->SetEnabled(false);
        const glm::vec4 color = text.color;
        auto drawnIn = [&](const glm::vec4& c) {
            text.color = c;
            renderer->Render(session.engine());
            return renderer->ReadPixels();
        };
        const platform::PixelImage black = drawnIn({0, 0, 0, 1}), white = drawnIn({1, 1, 1, 1});
        text.color = color;
        if (outline) outline->SetEnabled(true);
        const std::vector<glm::ivec2> fill = CoveredPixels(black, white);
        ASSERT_GT(fill.size(), 200u) << "the text covers almost nothing";
        const float ratio = EdgeContrast(with, fill, color);
        std::cout << name << ": " << ratio << ":1 at its glyphs' edges\n";
        EXPECT_GE(ratio, c.least);
    }
}

}  // namespace
}  // namespace ballroute
