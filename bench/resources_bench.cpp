// Copying a level-sized template (151 objects: a hub holding references to 50 nested turrets,
// each with a barrel, and 50 plain walls) from the cache, against building the same tree by hand
// with the same field values. The ratio is the loader's overhead on every level load. Compiling
// the file (parse, nest, resolve) is measured too, to show what the cache saves.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/resources/resources.h"

namespace {

// Times three ways of getting one object tree into a scene and prints how the two template routes
// compare with hand-written construction. BenchContent writes the JSON to a temporary folder on
// first use, and the two template benchmarks load it from there after Register has bound the type
// names. Each timed pass ends by destroying its tree, so teardown counts in all three. The JSON
// and BM_BuildByHand describe the same tree separately, so a change to one must be made in the
// other or the ratios stop comparing equal work.
constexpr int kTurrets = 50;
constexpr int kWalls = 50;
// 1 + 2 * 50 + 50 = 151. This is the divisor in ReportPerObject, so it must follow any change in
// the tree's shape.
constexpr int kObjects = 1 + 2 * kTurrets + kWalls;

class Turret final : public platform::Component {
public:
    int ballCount = 3;
    float scaleUpDuration = 0.2f;
    glm::vec4 color{1.0f};
    platform::Ref<platform::Transform> barrel;

    // The names given to the visitor are the keys used in turret.json and level.json, so a rename
    // must be made in both places.
    template <class V>
    void fields(V& v) {
        v("ballCount", ballCount);
        v("scaleUpDuration", scaleUpDuration);
        v("color", color);
        v("barrel", barrel);
    }
};

class Hub final : public platform::Component {
public:
    int ballCount = 100;
    std::vector<platform::Ref<Turret>> turrets;

    template <class V>
    void fields(V& v) {
        v("ballCount", ballCount);
        v("turrets", turrets);
    }
};

// The content folder, written once for the whole run.
class BenchContent {
public:
    BenchContent() {
        // Not const, because mkdtemp replaces the six X characters in place with a unique suffix.
        std::string pattern = (std::filesystem::temp_directory_path() / "ballroute-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(dir_ / "parts");
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before anything reads it.
        std::ofstream(dir_ / "parts/turret.json") << R"({
            "components": [{"type": "Turret", "ballCount": 3, "color": "#FF8000", "barrel": "Barrel"}],
            "children": [{"name": "Barrel", "transform": {"position": [0, 0.5, 0]}}]})";
        std::string turrets, children;
        for (int i = 0; i < kTurrets; ++i) {
            const std::string name = "Turret" + std::to_string(i);
            // The separator goes before each name but the first, giving "Turret0", "Turret1" and
            // so on.
            turrets += (i ? ", \"" : "\"") + name + "\"";
            // Each entry can end in a comma because the walls follow in the same array. The
            // ballCount of 5 here stands against 3 in the part, and the hand-built tree uses 5.
            children += R"({"template": "parts/turret", "name": ")" + name + R"(", "transform": {"position": [)" +
                        std::to_string(i) + R"(, 0, 0]}, "components": [{"type": "Turret", "ballCount": 5}]},)";
        }
        // The last wall, i = 49, gets no comma, since JSON allows none before the closing bracket.
        for (int i = 0; i < kWalls; ++i)
            children += R"({"name": "Wall", "layer": 8, "transform": {"position": [0, 0, )" + std::to_string(i) +
                        R"(], "rotation": [0, 90, 0]}})" + (i + 1 < kWalls ? "," : "");
        std::ofstream(dir_ / "level.json") << R"({"components": [{"type": "Hub", "ballCount": 10, "turrets": [)" +
                                                  turrets + R"(]}], "children": [)" + children + "]}";
    }
    ~BenchContent() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// The folder is created on the first call, shared by later ones and removed at program exit, when
// the static is destroyed.
const BenchContent& Content() {
    static const BenchContent content;
    return content;
}

// These strings are the "type" values in the JSON, so both benchmarks call this before loading.
void Register(platform::Resources& resources) {
    resources.components().Register<Hub>("Hub");
    resources.components().Register<Turret>("Turret");
}

void ReportPerObject(benchmark::State& state) {
    // The rate flag scales the count by the iterations and divides by the time; kInvert turns that
    // into seconds per object. At 15.1 us per iteration, 15.1 us / 151 = 100 ns, which the console
    // shows with an n suffix.
    state.counters["ns_per_object"] =
        benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_InstantiateFromCache(benchmark::State& state) {
    platform::Engine engine;
    platform::Resources resources(Content().dir());
    Register(resources);
    // Loaded outside the loop, so reading and compiling the files stay out of the measured time.
    const platform::Template& level = resources.Load("level");
    for (auto _ : state) {
        platform::GameObject& copy = level.Instantiate(engine.scene());
        engine.scene().Destroy(copy);
        // Flushed in every pass, so that destroyed trees don't pile up in the scene from one
        // iteration to the next.
        engine.scene().FlushDestroys();
    }
    ReportPerObject(state);
}
BENCHMARK(BM_InstantiateFromCache);

// The reference: the same objects, components and values, written out in code.
void BM_BuildByHand(benchmark::State& state) {
    platform::Engine engine;
    platform::Scene& scene = engine.scene();
    // Matches the walls' [0, 90, 0] rotation in the JSON, converted once outside the timed loop.
    const glm::quat wallTurn = platform::EulerToQuat({0.0f, 90.0f, 0.0f});
    for (auto _ : state) {
        scene.BeginBatch();
        platform::GameObject& root = scene.CreateGameObject("level");
        Hub& hub = root.AddComponent<Hub>();
        hub.ballCount = 10;
        for (int i = 0; i < kTurrets; ++i) {
            platform::GameObject& object = scene.CreateGameObject("Turret" + std::to_string(i), &root.transform());
            object.transform().SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
            Turret& turret = object.AddComponent<Turret>();
            platform::GameObject& barrel = scene.CreateGameObject("Barrel", &object.transform());
            barrel.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
            turret.ballCount = 5;
            // #FF8000 by channel: FF is 255 / 255 = 1, 80 is 128 / 255, about 0.502, and 00 is 0;
            // alpha is 1.
            turret.color = {1.0f, 128.0f / 255.0f, 0.0f, 1.0f};
            turret.barrel = &barrel.transform();
            hub.turrets.emplace_back(&turret);
        }
        for (int i = 0; i < kWalls; ++i) {
            platform::GameObject& wall = scene.CreateGameObject("Wall", &root.transform());
            wall.SetLayer(8);
            wall.transform().SetLocalPosition({0.0f, 0.0f, static_cast<float>(i)});
            wall.transform().SetLocalRotation(wallTurn);
        }
        scene.EndBatch();
        scene.Destroy(root);
        scene.FlushDestroys();
    }
    ReportPerObject(state);
}
BENCHMARK(BM_BuildByHand);

// What a load without the cache would cost: read, parse and compile both files, then copy.
void BM_CompileAndInstantiate(benchmark::State& state) {
    platform::Engine engine;
    for (auto _ : state) {
        // A new Resources in each pass starts with nothing loaded, so both files are compiled
        // again every time.
        platform::Resources resources(Content().dir());
        Register(resources);
        platform::GameObject& copy = resources.Instantiate("level", engine.scene());
        engine.scene().Destroy(copy);
        engine.scene().FlushDestroys();
    }
    ReportPerObject(state);
}
BENCHMARK(BM_CompileAndInstantiate);

// Prints the ratios against the hand-built reference after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Aggregates such as mean and stddev are skipped. Under repetitions each run overwrites
        // the one before, so the last one counts.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) realTime_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // operator[] inserts 0 for a name that never ran, so a filtered-out reference ends in the
        // return below instead of a division by zero.
        const double reference = realTime_["BM_BuildByHand"];
        if (reference <= 0.0) return;
        std::printf("instantiate from cache / build by hand: %.2f\n", realTime_["BM_InstantiateFromCache"] / reference);
        std::printf("compile and instantiate / build by hand: %.2f\n",
                    realTime_["BM_CompileAndInstantiate"] / reference);
    }

private:
    std::map<std::string, double> realTime_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The library only borrows the reporter, which must live through the run, as Finalize is
    // called from there.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
