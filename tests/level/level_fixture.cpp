/*
 * Starts the whole game, puts a named level in place of the first entry of the current track and
 * reloads, so that tests work on a small known level inside the real game. The remaining helpers
 * act on that running game: they find parts, step frames, add obstacles and turn world points into
 * pointer events.
 */
#include "level_fixture.h"

#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/render/camera.h"

namespace ballroute::testing {
namespace {

// Throws when start-up leaves no level, so the reference handed out refers to a real one.
LevelController& LoadedLevel(GameFixture& game) {
    game.RunUntilReady();
    if (!game.gameManager.currentLevel) throw std::logic_error("no level after start-up");
    return *game.gameManager.currentLevel;
}

// Start-up first loads a level of its own. The track entry is then changed in place, through a
// reference, and the clear and load that follow pick up the new name.
LevelController& LoadedLevel(GameFixture& game, const std::string& levelName) {
    game.RunUntilReady();
    GameManager& gm = game.gameManager;
    LevelLoader& first =
        gm.loading.levelLoaderTracks.at(static_cast<std::size_t>(gm.loading.currentLevelTrackIndex)).levels.at(0);
    first.name = levelName;
    first.location = LevelLoader::ResourceLocation::NotSpecified;
    gm.loading.ClearLevel();
    gm.loading.LoadLevel();
    // Lets the frame end, which is when the level that was cleared is destroyed.
    game.engine.RunFixedFrames(1);
    return LoadedLevel(game);
}

}  // namespace

LevelFixture::LevelFixture() : LevelFixture("fixtures/DragParts") {}

LevelFixture::LevelFixture(const std::string& levelName) : LevelFixture(levelName, FreshDataDir()) {}

// Members are initialised in the order they are declared: the game must exist before the manager
// is taken from it and before loading runs it.
LevelFixture::LevelFixture(const std::string& levelName, const std::filesystem::path& dataDir)
    : game({dataDir}), gm(game.gameManager), level(LoadedLevel(game, levelName)) {}

// Empty entries are skipped and the first match wins; an unknown name throws, so a misspelt part
// stops the test.
MovablePartController& LevelFixture::Part(const std::string& name) {
    for (const auto& part : level.levelParts)
        if (part && part->gameObject().name() == name) return *part;
    throw std::logic_error("the level has no part named " + name);
}

void LevelFixture::Frames(int n) { game.engine.RunFixedFrames(n); }

platform::GameObject& LevelFixture::AddObstacle(const glm::vec3& position, const glm::quat& rotation,
                                                const glm::vec3& size) {
    platform::GameObject& block = game.engine.scene().CreateGameObject("Obstacle", &level.transform());
    block.SetLayer(platform::kLayerLevel);
    block.transform().SetPositionAndRotation(position, rotation);
    block.AddComponent<platform::BoxCollider>().SetSize(size);
    return block;
}

namespace {

// Projects the point through the scene's camera, which must exist, and drops the depth. The frame
// run after the push lets the game handle each event before the next one is sent.
void Push(platform::Engine& engine, platform::InputEventType type, const glm::vec3& world) {
    const glm::vec3 screen = engine.scene().FindObjectOfType<platform::Camera>()->WorldToScreenPoint(world);
    platform::InputEvent event;
    event.type = type;
    event.position = {screen.x, screen.y};
    engine.system<platform::Input>().Push(event);
    engine.RunFixedFrames(1);
}

}  // namespace

void LevelFixture::PointerDown(const glm::vec3& world) { Push(game.engine, platform::InputEventType::MouseDown, world); }
void LevelFixture::PointerMove(const glm::vec3& world) {
    Push(game.engine, platform::InputEventType::MouseMotion, world);
}
void LevelFixture::PointerUp(const glm::vec3& world) { Push(game.engine, platform::InputEventType::MouseUp, world); }

}  // namespace ballroute::testing
