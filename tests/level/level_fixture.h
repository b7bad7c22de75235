// The game headless on the fixed clock with a fixture level loaded as the first of the track; by
// default the drag fixture with one rotate part (an arm turning about its end, snap 15) and one
// slide part (snap 1, limits 2 and 2), each with an obstacle on layer 8. The pointer is driven by world points on the touch plane.
#pragma once

#include <filesystem>
#include <string>

#include <glm/vec3.hpp>

#include "../flow/game_fixture.h"
#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "level/movable_part_mesh_controller.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute::testing {

class LevelFixture {
public:
    LevelFixture();
    // The level at levels/<levelName> in place of the first entry of the track.
    explicit LevelFixture(const std::string& levelName);
    // The same, storing its settings in dataDir (a second fixture on it is a restart).
    LevelFixture(const std::string& levelName, const std::filesystem::path& dataDir);

    GameFixture game;
    GameManager& gm;
    LevelController& level;

    MovablePartController& Part(const std::string& name);
    void Frames(int n);
    // Adds a static block on layer 8.
    platform::GameObject& AddObstacle(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& size);

    // The primary pointer at the screen point of a world point, one frame each.
    void PointerDown(const glm::vec3& world);
    void PointerMove(const glm::vec3& world);
    void PointerUp(const glm::vec3& world);
};

}  // namespace ballroute::testing
