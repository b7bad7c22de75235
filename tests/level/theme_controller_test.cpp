/*
 * Checks how a theme is applied to a level's floor: it can hide the floor, tint it, swap its
 * material, or show pieces of its own in its place. Each test builds its renderers in a fresh
 * engine, sets the theme's switches and then calls InitTheme, which acts on the switches as they
 * stand at that moment. Tints are read back through material(), the renderer's own instance, while
 * the shared materials are checked to keep their colours.
 */
#include "level/theme_controller.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute {
namespace {

TEST(ThemeController, InitThemeHidesOrRestylesTheFloor) {
    platform::Engine engine;
    auto& floor = engine.scene().CreateGameObject("Floor").AddComponent<platform::MeshRenderer>();
    const auto shared = platform::Material::Lit(glm::vec4(1.0f), "Floor");
    const auto themed = platform::Material::Lit(glm::vec4(0.5f), "ThemeFloor");
    auto& theme = engine.scene().CreateGameObject("Theme").AddComponent<ThemeController>();

    floor.sharedMaterial = shared;
    theme.hideFloor = true;
    theme.InitTheme(&floor);
    EXPECT_FALSE(floor.enabled());

    // The floor is still disabled from the call above, so this InitTheme has to switch it back on,
    // not merely leave it alone.
    theme.hideFloor = false;
    theme.overrideFloorColor = true;
    theme.floorColor = {0.2f, 0.3f, 0.4f, 1.0f};
    theme.InitTheme(&floor);
    EXPECT_TRUE(floor.enabled()) << "a theme that shows the floor enables it again";
    EXPECT_EQ(floor.material().GetColor("_Color"), theme.floorColor);
    EXPECT_EQ(shared->color, glm::vec4(1.0f)) << "the tint goes on the renderer's own instance";

    floor.sharedMaterial = shared;
    theme.overrideFloorMaterial = true;
    theme.overrideFloorColor = false;
    theme.floorMaterial = themed;
    theme.InitTheme(&floor);
    EXPECT_EQ(floor.sharedMaterial, themed);

    theme.InitTheme(nullptr);  // a scene without a floor
}

TEST(ThemeController, PiecesInPlaceOfAHiddenFloorTakeTheLevelsFloorColourShadedByTheirOwn) {
    platform::Engine engine;
    auto& floor = engine.scene().CreateGameObject("Floor").AddComponent<platform::MeshRenderer>();
    floor.sharedMaterial = platform::Material::Lit(glm::vec4(1.0f), "Floor");
    const glm::vec4 schemeFloor{0.2f, 0.4f, 0.8f, 1.0f};
    floor.material().SetColor("_Color", schemeFloor);
    const auto plankShade = platform::Material::Lit(glm::vec4(0.5f, 1.0f, 1.0f, 1.0f), "Plank");
    auto& plank = engine.scene().CreateGameObject("Plank").AddComponent<platform::MeshRenderer>();
    plank.sharedMaterial = plankShade;
    auto& theme = engine.scene().CreateGameObject("Theme").AddComponent<ThemeController>();
    theme.hideFloor = true;
    theme.floorPieces = {&plank};

    // The product of scheme and plank colour, component by component: red 0.2 * 0.5 = 0.1, while
    // green and blue are multiplied by 1 and stay 0.4 and 0.8.
    const glm::vec4 shaded{0.1f, 0.4f, 0.8f, 1.0f};
    ASSERT_EQ(theme.FloorColors(schemeFloor), std::vector<glm::vec4>{shaded});
    theme.InitTheme(&floor);
    EXPECT_FALSE(floor.enabled());
    EXPECT_EQ(plank.material().GetColor("_Color"), shaded) << "the piece shows what FloorColors reports";
    EXPECT_EQ(plankShade->color, glm::vec4(0.5f, 1.0f, 1.0f, 1.0f)) << "the shade stays on the shared material";

    // Shading has to start from the plank's shared colour; multiplying the already shaded red
    // again would give 0.1 * 0.2 = 0.02.
    theme.InitTheme(&floor);  // a second level with the same scheme shades the piece the same
    EXPECT_EQ(plank.material().GetColor("_Color"), shaded);
}

}  // namespace
}  // namespace ballroute
