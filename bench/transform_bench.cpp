// Transform updates of a 1,000-object hierarchy: move every object, then read every world
// position (the pattern of a frame in which parts and balls move and are drawn). The reference
// does the same maths on plain arrays, parents before children, with no engine around it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/engine.h"

namespace {

constexpr int kObjects = 1000;

// Each object's parent is a random earlier object near the top of the tree.
std::vector<int> ParentIndices() {
    std::vector<int> parents(kObjects, -1);
    platform::Random random(5);
    for (int i = 1; i < kObjects; ++i) parents[static_cast<std::size_t>(i)] = random.Range(0, std::min(i, 100));
    return parents;
}

glm::vec3 LocalOffset(int i) { return {0.1f * static_cast<float>(i % 7), 0.0f, 0.2f}; }

std::vector<platform::Transform*> BuildHierarchy(platform::Scene& scene) {
    const std::vector<int> parents = ParentIndices();
    std::vector<platform::Transform*> all;
    all.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        const int p = parents[static_cast<std::size_t>(i)];
        all.push_back(&scene.CreateGameObject("node", p < 0 ? nullptr : all[static_cast<std::size_t>(p)]).transform());
        all.back()->SetLocalPosition(LocalOffset(i));
    }
    return all;
}

void PerObject(benchmark::State& state) {
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(kObjects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MoveAndReadHierarchy(benchmark::State& state) {
    platform::Engine engine;
    auto nodes = BuildHierarchy(engine.scene());
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 1.0f;
        for (platform::Transform* t : nodes) t->SetLocalEulerAngles({0.0f, angle, 0.0f});
        glm::vec3 sum(0.0f);
        for (platform::Transform* t : nodes) sum += t->position();
        benchmark::DoNotOptimize(sum);
    }
    PerObject(state);
}
BENCHMARK(BM_MoveAndReadHierarchy);

// The same work on plain arrays: rebuild every local and world matrix, parents first.
void BM_PlainArraysReference(benchmark::State& state) {
    const std::vector<int> parents = ParentIndices();
    std::vector<glm::mat4> world(kObjects);
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 1.0f;
        glm::vec3 sum(0.0f);
        for (int i = 0; i < kObjects; ++i) {
            const glm::mat3 r = glm::mat3_cast(platform::EulerToQuat({0.0f, angle, 0.0f}));
            const glm::mat4 local(glm::vec4(r[0], 0.0f), glm::vec4(r[1], 0.0f), glm::vec4(r[2], 0.0f),
                                  glm::vec4(LocalOffset(i), 1.0f));
            const int p = parents[static_cast<std::size_t>(i)];
            world[static_cast<std::size_t>(i)] = p < 0 ? local : world[static_cast<std::size_t>(p)] * local;
            sum += glm::vec3(world[static_cast<std::size_t>(i)][3]);
        }
        benchmark::DoNotOptimize(sum);
    }
    PerObject(state);
}
BENCHMARK(BM_PlainArraysReference);

// Only the root moves: every descendant's cached world matrix is rebuilt on read.
void BM_MoveRootReadAll(benchmark::State& state) {
    platform::Engine engine;
    auto nodes = BuildHierarchy(engine.scene());
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        nodes[0]->SetPosition({x, 0.0f, 0.0f});
        glm::vec3 sum(0.0f);
        for (platform::Transform* t : nodes) sum += t->position();
        benchmark::DoNotOptimize(sum);
    }
    PerObject(state);
}
BENCHMARK(BM_MoveRootReadAll);

}  // namespace

BENCHMARK_MAIN();
