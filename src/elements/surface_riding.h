// What bombs and gems share: the model spins until a ball touches it, and while the player
// arranges the parts the element rides on whatever lies under it, found by rays cast straight
// down. The rays see only the layers of layerMask (the level's surfaces and part meshes); with
// nothing under any ray the element sinks to height 0, the floor.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"

namespace platform {
class PhysicsWorld;
class Transform;
}  // namespace platform

namespace ballroute {

// The highest hit under any of the points, never below 0.
float SurfaceHeightUnder(platform::PhysicsWorld& physics, const std::vector<platform::Ref<platform::Transform>>& points,
                         std::uint32_t layerMask);

// One frame of an element: spin (unless hit) by rotationSpeed degrees per second of the frame's
// duration, and, when riding, move the base a tenth of the way to the surface height.
struct RidingElement {
    platform::Transform* mesh = nullptr;
    platform::Transform* base = nullptr;
    const std::vector<platform::Ref<platform::Transform>>* raycastPoints = nullptr;
    float rotationSpeed = 0.0f;
    std::uint32_t layerMask = 0;
};
void UpdateRidingElement(platform::PhysicsWorld& physics, const RidingElement& element, float frameSeconds,
                         bool spinning, bool riding);

}  // namespace ballroute
