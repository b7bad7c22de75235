// A small scene builder for the physics tests: an engine with a physics world and helpers that
// make walls, balls and trigger volumes.
#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace physics_test {

// Builds scenes for the tests: each helper creates an object in the engine's scene, adds its
// collider before any body, and hands back a reference for the test to move or inspect.
struct PhysicsScene {
    platform::Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this initialiser
    // already calls into engine.
    platform::PhysicsWorld& world = engine.AddSystem(std::make_unique<platform::PhysicsWorld>());

    platform::GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                              int layer = platform::kLayerDefault, bool trigger = false) {
        platform::GameObject& go = engine.scene().CreateGameObject(name);
        go.SetLayer(layer);
        go.transform().SetPosition(position);
        auto& box = go.AddComponent<platform::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return go;
    }

    platform::GameObject& KinematicBox(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        platform::GameObject& go = Box(name, position, size, platform::kLayerLevel);
        go.AddComponent<platform::Rigidbody>().SetIsKinematic(true);
        return go;
    }

    // Returns the body, not the object, so tests reach the position through its transform(). Each
    // ball gets the same name, so a lookup by name cannot tell two apart.
    platform::Rigidbody& Ball(const glm::vec3& position, float radius = 0.2f, int layer = platform::kLayerBall) {
        platform::GameObject& go = engine.scene().CreateGameObject("ball");
        go.SetTag("Ball");
        go.SetLayer(layer);
        go.transform().SetPosition(position);
        go.AddComponent<platform::SphereCollider>().SetRadius(radius);
        return go.AddComponent<platform::Rigidbody>();
    }

    // The tests count a step as 1/60 s, so Step(60) is one second of fall.
    void Step(int steps = 1) { engine.RunFixedFrames(steps); }
};

}  // namespace physics_test
