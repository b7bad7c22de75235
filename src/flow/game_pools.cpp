/*
 * Fills pools of inactive copies and hands their entries out round a ring. The Init methods
 * instantiate templates into the engine's scene; the getters return the entry at a running index
 * and move that index on, modulo the pool's size. Gem and bomb effects are restarted by switching
 * them off and on, whereas a ball is put back to a recorded home pose, to the ball layer and to
 * zero velocity. A getter answers null while its pool is empty, so the matching Init has to run
 * first.
 */
#include "flow/game_pools.h"

#include <cstddef>

#include "flow/game_manager.h"
#include "flow/interface_visibility.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute {
namespace {

// Four start markers and four end markers, so eight objects from two templates.
constexpr int kSequenceSpritesPerKind = 4;

platform::GameObject& MakeHidden(const platform::TemplateRef& prefab, platform::Scene& scene,
                                 platform::Transform* parent = nullptr) {
    platform::GameObject& copy = prefab.Instantiate(scene, parent);
    copy.SetActive(false);
    return copy;
}

void FillObjectPool(const platform::TemplateRef& prefab, int size, platform::Scene& scene,
                    std::vector<platform::Ref<platform::GameObject>>& pool) {
    // An unset template leaves the pool empty, which the getters answer with null.
    if (!prefab) return;
    // Entries already in the pool count towards the capacity, because new ones are appended and do
    // not replace them.
    pool.reserve(pool.size() + static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) pool.emplace_back(&MakeHidden(prefab, scene));
}

void FillImagePool(const platform::TemplateRef& prefab, int size, platform::Scene& scene, platform::Transform* parent,
                   std::vector<platform::Ref<platform::Image>>& pool) {
    if (!prefab) return;
    pool.reserve(pool.size() + static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) pool.emplace_back(MakeHidden(prefab, scene, parent).GetComponent<platform::Image>());
}

// The entry at index, restarted by a deactivation and reactivation; index moves on round the ring.
platform::GameObject* NextRestarted(std::vector<platform::Ref<platform::GameObject>>& pool, int& index) {
    if (pool.empty()) return nullptr;
    platform::GameObject* entry = pool[static_cast<std::size_t>(index)].get();
    // In a pool of 5 the index runs 0, 1, 2, 3, 4 and back to 0. It moves on before the null
    // check, so an empty entry costs one call and the next call tries its neighbour.
    index = (index + 1) % static_cast<int>(pool.size());
    if (!entry) return nullptr;
    // An entry may still be active from its last turn; going through inactive makes the activation
    // a real change of state.
    entry->SetActive(false);
    entry->SetActive(true);
    return entry;
}

}  // namespace

void GamePools::InitSequenceSprites() {
    platform::Scene& scene = engine().scene();
    // Both templates are needed: with fewer than two, neither kind of marker is made.
    if (sequenceSpritePrefabs.size() < 2) return;
    for (int i = 0; i < kSequenceSpritesPerKind; ++i)
        sequenceStartSprites.emplace_back(&MakeHidden(sequenceSpritePrefabs[0], scene));
    for (int i = 0; i < kSequenceSpritesPerKind; ++i)
        sequenceEndSprites.emplace_back(&MakeHidden(sequenceSpritePrefabs[1], scene));
}

void GamePools::InitCoinImages() {
    platform::Scene& scene = engine().scene();
    // Both batches come from one template but hang under different parents: the win coins under
    // their container, the end sequence's coins under the HUD panel.
    FillImagePool(coinImagePrefab, coinImageCount, scene, coinImageContainer ? &coinImageContainer->transform() : nullptr,
                  coinImages);
    FillImagePool(coinImagePrefab, endSequenceCoinImageCount, scene,
                  game_.panelHUD ? &game_.panelHUD->transform() : nullptr, endSequenceCoinImages);
}

void GamePools::InitGemPool() { FillObjectPool(gemPrefab, gemPoolSize, engine().scene(), gemPool); }

void GamePools::InitBombPool() { FillObjectPool(bombPrefab, bombPoolSize, engine().scene(), bombPool); }

void GamePools::InitBallPool() {
    if (!ballPrefab) return;
    platform::Scene& scene = engine().scene();
    ballPool.reserve(static_cast<std::size_t>(ballPoolSize));
    for (int i = 0; i < ballPoolSize; ++i) {
        platform::GameObject& ball = MakeHidden(ballPrefab, scene);
        // Balls draw before the level so that hole rims (same queue, drawn after) can hide them.
        if (auto* mesh = ball.GetComponentInChildren<platform::MeshRenderer>(true))
            mesh->material().renderQueue = platform::Material::kQueueBeforeGeometry;
        ball.SetLayer(platform::kLayerBall);
        ballPool.emplace_back(&ball);
    }
    if (ballPool.empty()) return;
    // The balls are copies of one template made without a parent, so the first one's pose stands
    // for the rest. It is read here, before a ball has been handed out and moved.
    const platform::Transform& home = ballPool.front()->transform();
    ballHomePosition = home.position();
    ballHomeRotation = home.rotation();
    ballHomeScale = home.localScale();
}

platform::GameObject* GamePools::GetNextBallFromPool() {
    if (ballPool.empty()) return nullptr;
    platform::GameObject* ball = ballPool[static_cast<std::size_t>(currentBallIndex)].get();
    // With 300 balls, call 301 returns the first ball again, even if it is still rolling.
    currentBallIndex = (currentBallIndex + 1) % static_cast<int>(ballPool.size());
    if (!ball) return nullptr;
    // Back home and on the ball layer before it joins the physics world: Bullet files a body
    // under the place and layer it joins with.
    platform::Transform& t = ball->transform();
    t.SetPositionAndRotation(ballHomePosition, ballHomeRotation);
    t.SetLocalScale(ballHomeScale);
    ball->SetLayer(platform::kLayerBall);
    auto* body = ball->GetComponent<platform::Rigidbody>();
    // The end sequence holds balls still; one a level change cut short must not stay held.
    if (body) body->SetIsKinematic(false);
    ball->SetActive(true);
    // Speed left over from the ball's last use is cleared, or it would set off from home with it.
    if (body) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    return ball;
}

platform::GameObject* GamePools::GetNextGemFromPool() { return NextRestarted(gemPool, currentGemIndex); }

platform::GameObject* GamePools::GetNextBombFromPool() { return NextRestarted(bombPool, currentBombIndex); }

void GamePools::ActivateGemHitParticlesAtPosition(const glm::vec3& position) {
    // The haptic does not depend on the pool: it is asked for even when no effect comes back.
    game_.DoHaptic(platform::HapticKind::LightImpact);
    if (platform::GameObject* effect = GetNextGemFromPool()) effect->transform().SetPosition(position);
}

void GamePools::ActivateBombHitParticlesAtPosition(const glm::vec3& position) {
    if (platform::GameObject* effect = GetNextBombFromPool()) effect->transform().SetPosition(position);
}

void GamePools::DeactivateAllBalls() {
    // The balls are only hidden. Their pose and the ring index stay as they are;
    // GetNextBallFromPool resets the pose at the next use.
    for (const auto& ball : ballPool) SetShown(ball, false);
}

}  // namespace ballroute
