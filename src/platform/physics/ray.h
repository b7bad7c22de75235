// A ray in world space and what a raycast reports when it hits. Cameras make rays from screen
// points; the physics world answers them.
#pragma once

#include <glm/vec3.hpp>

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
};

}  // namespace platform
