/*
 * Checks the random swaying of a tree on a bare engine that has only a tween scheduler added. One
 * test replays the component's random draws from an equal seed and predicts its rotation halfway
 * through and at the end of three sways. The other samples every frame for ten seconds against
 * changed limits, then stops the game clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "elements/wind_controller.h"
#include "platform/tween/ease.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute::testing {
namespace {

constexpr glm::vec3 kStanding{0.0f, 30.0f, 0.0f};

struct WindWorld {
    explicit WindWorld(std::uint64_t seed) : engine(seed) {
        engine.AddSystem(std::make_unique<platform::TweenScheduler>());
        platform::GameObject& object = engine.scene().CreateGameObject("Tree");
        // The standing turn has to be set before the component is added: defaultRotation is
        // expected to hold it before any frame has run.
        object.transform().SetEulerAngles(kStanding);
        wind = &object.AddComponent<WindController>();
    }
    platform::Transform& tree() { return wind->transform(); }

    platform::Engine engine;
    WindController* wind = nullptr;
};

// The absolute value is needed because a quaternion and its negative are the same rotation, and
// the cap at 1 keeps rounding from making acos return NaN. A dot product of 0.5 gives 120 degrees.
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

TEST(Wind, EachSwayEasesToTheDrawnTurnOverTheDrawnTime) {
    WindWorld world(7);
    for (int axis = 0; axis < 3; ++axis) ASSERT_NEAR(world.wind->defaultRotation[axis], kStanding[axis], 1e-4f);
    // The same seed draws the same turns and durations, in the same order.
    platform::Random draws(7);
    glm::quat from = platform::EulerToQuat(kStanding);
    for (int sway = 0; sway < 3; ++sway) {
        SCOPED_TRACE(sway);
        const float x = draws.Range(-1.0f, 1.0f);
        const float y = draws.Range(-1.0f, 1.0f);
        const float z = draws.Range(-1.0f, 1.0f);
        const float duration = draws.Range(1.0f, 3.0f);
        const glm::quat to = platform::EulerToQuat(kStanding + glm::vec3(x, y, z));
        // A sway ends on the first whole frame at or past its duration: 2.01 s is 120.6 frames, so
        // 121. The small subtraction stops a rounding error just above a whole number from adding
        // a frame.
        const int frames = static_cast<int>(std::ceil(duration * 60.0f - 1e-3f));
        const int half = frames / 2;
        world.engine.RunFixedFrames(half);
        const float t = platform::ApplyEase(platform::Ease::InOutQuad, static_cast<float>(half) / 60.0f / duration);
        EXPECT_LT(DegreesBetween(world.tree().rotation(), glm::slerp(from, to, t)), 1e-3f);
        world.engine.RunFixedFrames(frames - half);
        EXPECT_LT(DegreesBetween(world.tree().rotation(), to), 1e-3f);
        from = to;
    }
}

TEST(Wind, SwaysWithinItsLimitsOnGameTime) {
    WindWorld world(11);
    world.wind->maxXDistance = 4.0f;
    world.wind->maxYDistance = 0.0f;
    world.wind->maxZDistance = 2.0f;
    const glm::quat standing = platform::EulerToQuat(kStanding);
    float farthest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        world.engine.RunFixedFrames(1);
        const glm::vec3 off = platform::QuatToEuler(glm::inverse(standing) * world.tree().rotation());
        // Maps angles just under a full turn to negative ones, so 358 counts as -2 and can be held
        // against a limit.
        auto signedDegrees = [](float d) { return d > 180.0f ? d - 360.0f : d; };
        EXPECT_LE(std::fabs(signedDegrees(off.x)), 4.05f);
        EXPECT_LE(std::fabs(signedDegrees(off.y)), 0.05f);
        EXPECT_LE(std::fabs(signedDegrees(off.z)), 2.05f);
        farthest = std::max(farthest, DegreesBetween(standing, world.tree().rotation()));
    }
    // Without this, a tree that never moved would pass every limit above.
    EXPECT_GT(farthest, 0.5f) << "it does sway";

    world.engine.clock().SetTimeScale(0.0f);
    const glm::quat held = world.tree().rotation();
    world.engine.RunFixedFrames(120);
    EXPECT_EQ(world.tree().rotation(), held) << "a stopped game stops the sway";
}

}  // namespace
}  // namespace ballroute::testing
