// The one seeded random source of a run. The mapping from raw bits to ranges is our own, so a
// seed reproduces a whole run whatever standard library the build uses.
#pragma once

#include <cstdint>
#include <random>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, max], both bounds included.
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value();
    // A uniformly distributed orientation.
    glm::quat Rotation();
    glm::vec3 OnUnitSphere();
    glm::vec3 InsideUnitSphere();

private:
    std::uint64_t Bits() { return engine_(); }
    std::mt19937_64 engine_;
};

}  // namespace platform
