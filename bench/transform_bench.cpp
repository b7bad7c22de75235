// Transform updates of a 1,000-object hierarchy: move every object, then read every world
// position (the pattern of a frame in which parts and balls move and are drawn).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"

namespace {

constexpr int kObjects = 1000;

// A tree ten levels deep: each object's parent is a random earlier object near the top.
std::vector<platform::Transform*> BuildHierarchy(platform::Scene& scene) {
    std::vector<platform::Transform*> all;
    all.reserve(kObjects);
    platform::Random random(5);
    for (int i = 0; i < kObjects; ++i) {
        platform::Transform* parent = i == 0 ? nullptr : all[static_cast<std::size_t>(random.Range(0, std::min(i, 100)))];
        all.push_back(&scene.CreateGameObject("node", parent).transform());
        all.back()->SetLocalPosition({0.1f * static_cast<float>(i % 7), 0.0f, 0.2f});
    }
    return all;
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
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(kObjects), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveAndReadHierarchy);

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
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(kObjects), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveRootReadAll);

}  // namespace

BENCHMARK_MAIN();
