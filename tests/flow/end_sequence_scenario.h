// A win that runs the end-sequence chute on the real game manager and main scene, headless on the
// fixed clock: the first load is made the one the cadence chooses, and balls from the pool stand
// where the level's holes would hold them when the level is won.
#pragma once

#include <filesystem>

#include <glm/vec2.hpp>

#include "endsequence/end_sequence_chute_controller.h"
#include "endsequence/end_sequence_obstacle_set_controller.h"
#include "level/level_controller.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "win_scenario.h"

namespace ballroute::testing {

inline void StoreChuteOnFirstLoad(const std::filesystem::path& dir) { Store(dir, {{"EndSequenceLevelCounter", 1}}); }

// count balls of the pool in a loose pile around (x, z), below the floor as in a hole.
inline void PileBalls(GameManager& gm, int count, float x = 0.0f, float z = -4.0f) {
    for (int i = 0; i < count; ++i) {
        platform::GameObject* ball = gm.GetNextBallFromPool();
        const float dx = static_cast<float>(i % 10) * 0.45f - 2.0f;
        const float dz = static_cast<float>(i / 10) * 0.45f;
        ball->transform().SetPosition({x + dx, -0.6f, z + dz});
        ball->SetActive(true);
        ball->GetComponent<platform::Rigidbody>()->SetIsKinematic(true);
    }
}

// From the win until the chute waits for the first touch.
inline bool WinIntoTheChute(GameFixture& game) {
    game.gameManager.OnLevelComplete();
    return RunUntil(game, [&] { return game.gameManager.endSequence.endSequenceModeActive; }, 600);
}

inline void Pointer(GameFixture& game, platform::InputEventType type, glm::vec2 at) {
    platform::InputEvent event;
    event.type = type;
    event.position = at;
    game.engine.system<platform::Input>().Push(event);
    game.engine.RunFixedFrames(1);
}

inline void Finger(GameFixture& game, platform::InputEventType type, glm::vec2 at, std::int64_t id = 1) {
    platform::InputEvent event;
    event.type = type;
    event.position = at;
    event.fingerId = id;
    game.engine.system<platform::Input>().Push(event);
    game.engine.RunFixedFrames(1);
}

}  // namespace ballroute::testing
