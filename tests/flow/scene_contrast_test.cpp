// [SceneContrast] On every theme with every colour scheme the things a player must find stand out
// from the floor (turret rims, holes, movable parts, static walls) and the parts they may move
// stand out from the walls they may not, by a luminance contrast of at least 3:1. The colours come
// from the content the game ships: the main scene's schemes, its themes and the asset catalogue.
// Each role is a list of material colours, so that skins join by adding theirs.
#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "level/theme_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/resources/resources.h"
#include "shared/color_scheme.h"
#include "shared/luminance_contrast.h"

namespace ballroute::testing {
namespace {

constexpr float kLeastContrast = 3.0f;

// What the player sees of a level in one theme and scheme, by role.
struct SceneColors {
    std::vector<glm::vec4> floor;
    std::vector<glm::vec4> turretRims;
    std::vector<glm::vec4> holes;
    std::vector<glm::vec4> movableParts;
    std::vector<glm::vec4> staticWalls;
};

struct Pair {
    const char* front;
    std::vector<glm::vec4> SceneColors::*frontColors;
    const char* back;
    std::vector<glm::vec4> SceneColors::*backColors;
};

const Pair kPairs[] = {
    {"turret rims", &SceneColors::turretRims, "floor", &SceneColors::floor},
    {"holes", &SceneColors::holes, "floor", &SceneColors::floor},
    {"movable parts", &SceneColors::movableParts, "floor", &SceneColors::floor},
    {"static walls", &SceneColors::staticWalls, "floor", &SceneColors::floor},
    {"movable parts", &SceneColors::movableParts, "static walls", &SceneColors::staticWalls},
};

class SceneContrast : public ::testing::Test {
protected:
    SceneContrast() : game({FreshDataDir()}) {}

    glm::vec4 MaterialColor(const std::string& name) {
        auto material = game.engine.system<platform::Resources>().assets().Find<platform::Material>(name);
        if (!material) throw std::runtime_error("no material " + name);
        return material->color;
    }

    // The level paints hole rims and parts in the scheme's part colour; turret rims and static
    // walls keep their materials' own.
    SceneColors ColorsFor(const ThemeController* theme, const ColorScheme& scheme) {
        SceneColors colors;
        colors.floor = theme ? theme->FloorColors(scheme.floorColor) : std::vector<glm::vec4>{scheme.floorColor};
        colors.turretRims = {MaterialColor("TurretRim")};
        colors.holes = {scheme.partsColor};
        colors.movableParts = {scheme.partsColor};
        colors.staticWalls = {MaterialColor("LevelObstacle")};
        return colors;
    }

    // Checks one theme with one scheme and adds its row to the table.
    void Check(const std::string& themeName, const ThemeController* theme, const std::string& schemeName,
               const ColorScheme& scheme) {
        const SceneColors colors = ColorsFor(theme, scheme);
        ASSERT_FALSE(colors.floor.empty()) << themeName << " hides the floor and names no piece in its place";
        table << "| " << themeName << " | " << schemeName;
        for (const Pair& pair : kPairs) {
            const float ratio = LowestContrast(colors.*pair.frontColors, colors.*pair.backColors);
            table << " | " << std::fixed << std::setprecision(2) << ratio;
            EXPECT_GE(ratio, kLeastContrast) << pair.front << " against " << pair.back << " on theme " << themeName
                                             << " with scheme " << schemeName;
        }
        table << " |\n";
    }

    GameFixture game;
    std::ostringstream table;
};

TEST_F(SceneContrast, EveryThemeWithEverySchemeKeepsThreeToOne) {
    const LevelLoading& loading = game.gameManager.loading;
    ASSERT_FALSE(loading.colorSchemes.empty());
    ASSERT_FALSE(loading.themePrefabNames.empty());
    table << "| theme | scheme |";
    for (const Pair& pair : kPairs) table << " " << pair.front << " / " << pair.back << " |";
    table << "\n|---|---|---|---|---|---|---|\n";
    auto& resources = game.engine.system<platform::Resources>();
    for (const std::string& name : loading.themePrefabNames) {
        const auto* theme = resources.Instantiate("themes/" + name, game.engine.scene()).GetComponent<ThemeController>();
        ASSERT_NE(theme, nullptr) << name;
        for (std::size_t s = 0; s < loading.colorSchemes.size(); ++s)
            Check(name, theme, "level " + std::to_string(s), loading.colorSchemes[s]);
    }
    // Bonus levels are played without a theme.
    for (std::size_t s = 0; s < loading.bonusLevelColorSchemes.size(); ++s)
        Check("(none)", nullptr, "bonus " + std::to_string(s), loading.bonusLevelColorSchemes[s]);
    std::cout << table.str();
}

TEST(LuminanceContrast, RatiosRunFromOneToTwentyOneAndTheWeakestPairCounts) {
    const glm::vec4 black{0, 0, 0, 1}, white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    EXPECT_NEAR(ContrastRatio(black, white), 21.0f, 1e-3f);
    EXPECT_NEAR(ContrastRatio(white, black), 21.0f, 1e-3f);
    EXPECT_NEAR(ContrastRatio(grey, grey), 1.0f, 1e-6f);
    // Mid grey (sRGB 0.5, luminance 0.214) lies about 5:1 from black and 4:1 from white.
    EXPECT_NEAR(ContrastRatio(grey, black), 5.28f, 0.02f);
    EXPECT_NEAR(ContrastRatio(grey, white), 3.98f, 0.02f);
    // Green weighs most: pure green on black reads far stronger than pure blue.
    EXPECT_GT(ContrastRatio({0, 1, 0, 1}, black), 3.0f * ContrastRatio({0, 0, 1, 1}, black));
    const std::vector<glm::vec4> parts{white, grey}, floor{black};
    EXPECT_NEAR(LowestContrast(parts, floor), 5.28f, 0.02f);
}

}  // namespace
}  // namespace ballroute::testing
