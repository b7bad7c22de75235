// One scheduler update of 1,000 running tweens (half transform moves, half float tweens with a
// per-update callback), against a hand-written loop that makes the same writes. The ratio of the
// two is the scheduler's overhead. Heap allocations during the updates are counted through the
// replaced global operator new below and must stay at zero.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween_scheduler.h"
#include "ratio_reporter.h"

namespace {
std::size_t allocationCount = 0;  // the benchmarks run on the main thread only

void* CountedAlloc(std::size_t size) {
    ++allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kMoves = 500;
constexpr int kFloats = 500;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kDuration = 1.0e6f;  // long enough never to finish while measured

void ReportPerTween(benchmark::State& state, std::size_t allocations) {
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(kMoves + kFloats), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_update"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_TweenUpdate(benchmark::State& state) {
    platform::Engine engine;
    auto& tweens = engine.AddSystem(std::make_unique<platform::TweenScheduler>());
    float sink = 0.0f;
    for (int i = 0; i < kMoves; ++i) {
        platform::Transform& t = engine.scene().CreateGameObject("moved").transform();
        tweens.Move(t, {1.0f, 2.0f, static_cast<float>(i)}, kDuration).SetEase(platform::Ease::InOutQuad);
    }
    for (int i = 0; i < kFloats; ++i)
        tweens.Float(0.0f, 1.0f, kDuration, [&sink](float v) { sink += v; }).SetEase(platform::Ease::InOutQuad);
    tweens.Update(kStep, kStep);  // every tween reads its start value: from here on they are running

    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = allocationCount;
        tweens.Update(kStep, kStep);
        allocations += allocationCount - before;
    }
    benchmark::DoNotOptimize(sink);
    ReportPerTween(state, allocations);
}
BENCHMARK(BM_TweenUpdate);

// The reference: the same eased values written by hand, with no scheduler.
void BM_HandWrittenReference(benchmark::State& state) {
    platform::Engine engine;
    std::vector<platform::Transform*> moved;
    std::vector<glm::vec3> from, to;
    for (int i = 0; i < kMoves; ++i) {
        moved.push_back(&engine.scene().CreateGameObject("moved").transform());
        from.push_back(moved.back()->position());
        to.push_back({1.0f, 2.0f, static_cast<float>(i)});
    }
    float sink = 0.0f;
    std::vector<std::function<void(float)>> callbacks(kFloats, [&sink](float v) { sink += v; });
    double time = kStep;

    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = allocationCount;
        time += kStep;
        // Each value eased on its own, as tweens that started at different times would be.
        for (int i = 0; i < kMoves; ++i) {
            const float e = platform::ApplyEase(platform::Ease::InOutQuad, static_cast<float>(time / kDuration));
            moved[i]->SetPosition(from[i] * (1.0f - e) + to[i] * e);
        }
        for (auto& callback : callbacks)
            callback(platform::ApplyEase(platform::Ease::InOutQuad, static_cast<float>(time / kDuration)));
        allocations += allocationCount - before;
    }
    benchmark::DoNotOptimize(sink);
    ReportPerTween(state, allocations);
}
BENCHMARK(BM_HandWrittenReference);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"scheduler update / hand-written loop", "BM_TweenUpdate", "BM_HandWrittenReference"}});
}
