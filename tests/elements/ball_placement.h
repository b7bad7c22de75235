// Puts pooled balls and bare trigger volumes into the fixture's level for the element tests.
#pragma once

#include <stdexcept>
#include <string>

#include <glm/vec3.hpp>

#include "elements/ball_controller.h"
#include "flow/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"

namespace ballroute::testing {

// The next ball of the game's pool, active at a position with a velocity.
inline BallController& PlaceBall(GameManager& gm, const glm::vec3& position, const glm::vec3& velocity = glm::vec3(0.0f)) {
    platform::GameObject* object = gm.pools.GetNextBallFromPool();
    if (!object) throw std::logic_error("the game has no ball pool");
    object->transform().SetPosition(position);
    BallController& ball = *object->GetComponent<BallController>();
    ball.rb->SetVelocity(velocity);
    return ball;
}

inline platform::GameObject& AddTriggerBox(platform::Scene& scene, platform::Transform& parent, const std::string& name,
                                           const glm::vec3& position, const glm::vec3& size) {
    platform::GameObject& box = scene.CreateGameObject(name, &parent);
    box.transform().SetPosition(position);
    auto& collider = box.AddComponent<platform::BoxCollider>();
    collider.SetIsTrigger(true);
    collider.SetSize(size);
    return box;
}

}  // namespace ballroute::testing
