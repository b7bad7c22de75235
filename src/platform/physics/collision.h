// What a component learns when its object starts touching another: the other side and where.
#pragma once

#include <array>

#include <glm/vec3.hpp>

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from the other collider towards this one
    float separation = 0.0f;  // negative while the two overlap
};

struct Collision {
    Collider* collider = nullptr;  // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, if it has one
    GameObject* gameObject = nullptr;  // its object
    int contactCount = 0;
    std::array<ContactPoint, 4> contacts{};
};

}  // namespace platform
