// The bombs, gems and waypoints of the fixture level with elements on and beside a sliding shelf.
#pragma once

#include <stdexcept>
#include <string>

#include "../level/level_fixture.h"
#include "ball_placement.h"
#include "platform/physics/rigidbody.h"

namespace ballroute::testing {

inline constexpr const char* kElementsLevel = "fixtures/ElementsOnParts";

template <class Element>
Element& Named(const std::vector<platform::Ref<Element>>& elements, const std::string& name) {
    for (const auto& element : elements)
        if (element && element->gameObject().name() == name) return *element;
    throw std::logic_error("the level lists no element named " + name);
}

// A weightless ball at rest at a point, so that it meets whatever trigger is there on the next step.
inline BallController& BallAt(GameManager& gm, const glm::vec3& position) {
    BallController& ball = PlaceBall(gm, position);
    ball.rb->SetUseGravity(false);
    return ball;
}

}  // namespace ballroute::testing
