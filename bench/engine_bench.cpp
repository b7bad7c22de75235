// The two engine services that sit on hot paths: reading a Ref (every cross-object reference a
// component follows in a frame) and finding a system (engine().system<T>(), on most component
// calls). Each runs against the raw pointer it stands for; the ratios are the services' overhead.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "ratio_reporter.h"

namespace {

constexpr int kRefs = 1000;
constexpr int kLookups = 1000;

std::vector<platform::Transform*> MakeObjects(platform::Scene& scene) {
    std::vector<platform::Transform*> all;
    for (int i = 0; i < kRefs; ++i) {
        all.push_back(&scene.CreateGameObject("node").transform());
        // A few destroyed objects in between, as a scene that has run for a while has.
        if (i % 10 == 0) scene.Destroy(scene.CreateGameObject("gone"));
    }
    scene.FlushDestroys();
    return all;
}

void PerItem(benchmark::State& state, int items) {
    state.counters["ns_per_item"] = benchmark::Counter(
        static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ResolveRefs(benchmark::State& state) {
    platform::Engine engine;
    const auto objects = MakeObjects(engine.scene());
    const std::vector<platform::Ref<platform::Transform>> refs(objects.begin(), objects.end());
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (const auto& ref : refs)
            if (ref) sum += ref->changeCount();
        benchmark::DoNotOptimize(sum);
    }
    PerItem(state, kRefs);
}
BENCHMARK(BM_ResolveRefs);

void BM_RawPointersReference(benchmark::State& state) {
    platform::Engine engine;
    const auto objects = MakeObjects(engine.scene());
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (const platform::Transform* t : objects)
            if (t) sum += t->changeCount();
        benchmark::DoNotOptimize(sum);
    }
    PerItem(state, kRefs);
}
BENCHMARK(BM_RawPointersReference);

// The game installs a dozen systems; the one looked up most (tweens) is among the last, and
// services are found through the interface they implement.
template <int N>
struct Filler final : platform::EngineSystem {};
struct Service : platform::EngineSystem {
    int calls = 0;
};
struct DesktopService final : Service {};

void InstallSystems(platform::Engine& engine) {
    engine.AddSystem(std::make_unique<Filler<0>>());
    engine.AddSystem(std::make_unique<Filler<1>>());
    engine.AddSystem(std::make_unique<Filler<2>>());
    engine.AddSystem(std::make_unique<Filler<3>>());
    engine.AddSystem(std::make_unique<Filler<4>>());
    engine.AddSystem(std::make_unique<Filler<5>>());
    engine.AddSystem(std::make_unique<Filler<6>>());
    engine.AddSystem(std::make_unique<Filler<7>>());
    engine.AddSystem(std::make_unique<Filler<8>>());
    engine.AddSystem(std::make_unique<Filler<9>>());
    engine.AddSystem(std::make_unique<DesktopService>());
}

// Every other kind is asked for first, as the game asks for a dozen kinds in a frame.
template <int... N>
void AskForFillers(platform::Engine& engine, std::integer_sequence<int, N...>) {
    (benchmark::DoNotOptimize(engine.FindSystem<Filler<N>>()), ...);
}

void BM_SystemLookup(benchmark::State& state) {
    platform::Engine engine;
    InstallSystems(engine);
    AskForFillers(engine, std::make_integer_sequence<int, 10>{});
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            ++engine.system<Service>().calls;
            benchmark::ClobberMemory();  // as a component call between two look-ups would
        }
    }
    PerItem(state, kLookups);
}
BENCHMARK(BM_SystemLookup);

void BM_HeldSystemReference(benchmark::State& state) {
    platform::Engine engine;
    InstallSystems(engine);
    Service* held = &engine.system<Service>();
    benchmark::DoNotOptimize(held);
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            ++held->calls;
            benchmark::ClobberMemory();
        }
    }
    PerItem(state, kLookups);
}
BENCHMARK(BM_HeldSystemReference);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"Ref read / raw pointer", "BM_ResolveRefs", "BM_RawPointersReference"},
                                        {"system<T>() / held pointer", "BM_SystemLookup", "BM_HeldSystemReference"}});
}
