// [Physics] Determinism: the same scene stepped the same way gives bit-identical poses.
//
// The golden hash holds for one build of one machine type: another compiler, other flags
// (fused multiply-add, fast math) or another Bullet build legitimately gives other bits. When
// that happens on purpose, check that the two-runs comparison still passes and take the new value.
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/core/game_object.h"

using physics_test::PhysicsScene;

namespace {

class HoleEntry final : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override { other.gameObject().SetLayer(platform::kLayerBallInHole); }
};

// FNV-1a over the bits of every ball's position and rotation.
std::uint64_t RunScriptedScene() {
    PhysicsScene s;
    s.Box("floor", {0, -0.5f, 0}, {6, 1, 6}, platform::kLayerFloor);
    for (float side : {-3.0f, 3.0f}) {
        s.Box("wall", {side, 0.5f, 0}, {0.2f, 1, 6}, platform::kLayerLevel);
        s.Box("wall", {0, 0.5f, side}, {6, 1, 0.2f}, platform::kLayerLevel);
    }
    s.Box("hole", {1.5f, 0.1f, 1.5f}, {0.8f, 0.2f, 0.8f}, platform::kLayerDefault, true).AddComponent<HoleEntry>();
    s.Box("under", {0, -3, 0}, {20, 1, 20}, platform::kLayerLevel);
    platform::GameObject& paddle = s.KinematicBox("paddle", {0, 0.25f, 0}, {4, 0.5f, 0.3f});
    std::vector<platform::Rigidbody*> balls;
    for (int i = 0; i < 40; ++i)
        balls.push_back(&s.Ball({-2.0f + 0.5f * static_cast<float>(i % 8), 1.0f + 0.5f * static_cast<float>(i / 8),
                                 -1.0f + 0.07f * static_cast<float>(i % 5)}));
    for (int step = 0; step < 300; ++step) {
        paddle.transform().Rotate({0, 1, 0}, 2.0f, platform::Space::World);
        if (step == 150) balls[3]->AddExplosionForce(30.0f, {0, 0, 0}, 5.0f, 1.0f, platform::ForceMode::Impulse);
        s.Step();
    }
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
    };
    for (platform::Rigidbody* b : balls) {
        const glm::vec3 p = b->transform().position();
        const glm::quat q = b->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mix(f);
    }
    return hash;
}

TEST(PhysicsDeterminism, TwoRunsGiveTheSameBitsAndTheGoldenHash) {
    const std::uint64_t first = RunScriptedScene();
    const std::uint64_t second = RunScriptedScene();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, 0x798228d2ec11e666ull) << std::hex << "hash 0x" << first;
}

}  // namespace
