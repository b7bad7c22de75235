// The whole game on the 300-ball stress level (levels/fixtures/Stress300), headless and in an
// offscreen window: heap allocations per frame during the run and the win sequence, draw calls
// per frame, start-up to an interactive level and peak memory, each printed beside its goal.
//
// Allocations are counted twice: the program's operator new (the game's and the engine's own
// code, which should make none in a steady frame) and every malloc, calloc and realloc, which
// adds Bullet, SDL and, in the window, the GL driver and its threads.
//
// With --level-changes it times instead the change to every level of the tracks (ClearLevel,
// LoadLevel and the next frame).
//
// The second run is also split into the engine's parts (physics, game logic, tweens, canvas,
// rendering) by the engine's frame profile.
//
// Usage: bench_game_frames [--headless | --window [--size WxH]] [--level-changes] [--content DIR].
// The window is 540x960 unless --size says otherwise, and offscreen without SDL_VIDEODRIVER set.
// BALLROUTE_ALLOC_TRACE=1 prints a stack for each operator new of the runs and win sequences,
// BALLROUTE_ALLOC_TRACE=malloc one for each malloc, the first 20000 of each phase (resolve the
// offsets with addr2line -f -C -e bench_game_frames).
#include <execinfo.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop_host.h"
#include "flow/game_manager.h"
#include "platform/canvas/canvas_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/gl_surface.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_scheduler.h"
#include "tools/catalogue_levels.h"
#include "tools/level_session.h"
#include "tools/scratch_folder.h"

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {

std::atomic<std::size_t> news{0};
std::atomic<std::size_t> mallocs{0};
std::atomic<std::size_t> mainThreadMallocs{0};
thread_local bool mainThread = false;
enum class Traced { Nothing, News, Mallocs };
Traced tracing = Traced::Nothing;
thread_local bool inTrace = false;

// Enough stacks to see every source of a steady frame, few enough to read.
constexpr int kTraceLimit = 20000;
int tracedCount = 0;

void Trace(Traced kind) {
    if (tracing != kind || inTrace || tracedCount >= kTraceLimit) return;
    inTrace = true;
    ++tracedCount;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char kRule[] = "--- allocation\n";
    (void)!write(STDERR_FILENO, kRule, sizeof kRule - 1);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    inTrace = false;
}

void* CountedNew(std::size_t size) {
    news.fetch_add(1, std::memory_order_relaxed);
    Trace(Traced::News);
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
extern "C" void* malloc(std::size_t size) {
    mallocs.fetch_add(1, std::memory_order_relaxed);
    if (mainThread) mainThreadMallocs.fetch_add(1, std::memory_order_relaxed);
    Trace(Traced::Mallocs);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    mallocs.fetch_add(1, std::memory_order_relaxed);
    if (mainThread) mainThreadMallocs.fetch_add(1, std::memory_order_relaxed);
    Trace(Traced::Mallocs);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    mallocs.fetch_add(1, std::memory_order_relaxed);
    if (mainThread) mainThreadMallocs.fetch_add(1, std::memory_order_relaxed);
    Trace(Traced::Mallocs);
    return __libc_realloc(p, size);
}
void* operator new(std::size_t size) { return CountedNew(size); }
void* operator new[](std::size_t size) { return CountedNew(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

constexpr const char* kStressLevel = "levels/fixtures/Stress300";
constexpr int kRunFrameLimit = 60 * 60;
// The celebration, the panel, the coins flying out and the choice, before the player goes on.
constexpr int kWinFrames = 60 * 10;
// Going on: the coins flying into the counter and the next level's load.
constexpr int kNextLevelFrames = 60 * 5;
constexpr double kStartupGoalSeconds = 0.3;

struct Counts {
    int frames = 0;
    int framesThatAllocated = 0;  // by operator new
    std::size_t news = 0;
    std::size_t mallocs = 0;
    std::size_t mainThreadMallocs = 0;  // the rest come from the GL driver's threads
    int drawCallsMax = 0;
    long drawCallsTotal = 0;

    void Print(const char* phase) const {
        const double n = frames > 0 ? frames : 1;
        std::printf("  %-34s %5d frames | new/frame %7.2f (%d frames allocated) | malloc/frame %8.2f (main thread %.2f)", phase,
                    frames, static_cast<double>(news) / n, framesThatAllocated, static_cast<double>(mallocs) / n,
                    static_cast<double>(mainThreadMallocs) / n);
        if (drawCallsMax > 0)
            std::printf(" | draw calls/frame mean %.1f, max %d", static_cast<double>(drawCallsTotal) / n, drawCallsMax);
        std::printf("\n");
    }
};

// Runs frames while more() holds, at most limit, counting what each allocates.
template <class More>
Counts CountFrames(ballroute::LevelSession& session, const platform::Renderer* renderer, int limit, More&& more) {
    Counts counts;
    while (counts.frames < limit && more()) {
        const std::size_t n0 = news.load(), m0 = mallocs.load(), t0 = mainThreadMallocs.load();
        session.RunFrame();
        const std::size_t n = news.load() - n0;
        counts.news += n;
        counts.mallocs += mallocs.load() - m0;
        counts.mainThreadMallocs += mainThreadMallocs.load() - t0;
        counts.framesThatAllocated += n > 0 ? 1 : 0;
        if (renderer) {
            counts.drawCallsMax = std::max(counts.drawCallsMax, renderer->stats().drawCalls);
            counts.drawCallsTotal += renderer->stats().drawCalls;
        }
        ++counts.frames;
    }
    return counts;
}

// Milliseconds per frame in each part, from the engine's profile and the frames' wall time.
void PrintFrameCost(const platform::Engine& engine, const platform::FrameProfile& profile, double wallSeconds) {
    double physics = 0, tweens = 0, canvas = 0, rendering = 0, other = 0;
    for (std::size_t i = 0; i < profile.systemSeconds.size(); ++i) {
        const platform::EngineSystem& s = engine.systemAt(i);
        const double t = profile.systemSeconds[i];
        if (dynamic_cast<const platform::PhysicsWorld*>(&s)) physics += t;
        else if (dynamic_cast<const platform::TweenScheduler*>(&s)) tweens += t;
        else if (dynamic_cast<const platform::CanvasSystem*>(&s)) canvas += t;
        else if (dynamic_cast<const platform::Renderer*>(&s)) rendering += t;
        else other += t;
    }
    const double engineTotal = physics + tweens + canvas + rendering + other + profile.sceneSeconds;
    const double ms = 1e3 / (profile.frames > 0 ? profile.frames : 1);
    std::printf("  frame cost, ms per frame: physics %.2f | game logic %.2f | tweens %.2f | canvas %.2f | rendering %.2f | "
                "other systems %.2f | outside the engine (events, present) %.2f | whole frame %.2f\n",
                physics * ms, profile.sceneSeconds * ms, tweens * ms, canvas * ms, rendering * ms, other * ms,
                (wallSeconds - engineTotal) * ms, wallSeconds * ms);
}

// Resident now, from /proc: where the peak builds up.
double MegabytesResidentNow() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double MegabytesResident() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<platform::GlSurface> MakeSurface(bool window, glm::ivec2 size = {540, 960}) {
    if (!window) return nullptr;
    platform::SurfaceOptions options;
    options.width = size.x;
    options.height = size.y;
    options.hidden = true;
    options.vsync = false;
    return std::make_unique<platform::GlSurface>(options);
}

// A game session, headless or drawing into the surface.
struct Game {
    Game(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir, platform::GlSurface* surface)
        : session({contentDir, dataDir}, [&](platform::Engine& engine) {
              if (surface) renderer = &engine.AddSystem(std::make_unique<platform::Renderer>());
          }) {
        if (!surface) return;
        host = std::make_unique<ballroute::DesktopHost>(*surface, session.engine(), *renderer);
        session.SetFrameRunner([this] { host->RunOneFrame(true); });
    }

    platform::Renderer* renderer = nullptr;
    ballroute::LevelSession session;
    std::unique_ptr<ballroute::DesktopHost> host;
};

void Measure(const std::filesystem::path& contentDir, bool window, glm::ivec2 size) {
    const ballroute::ScratchFolder scratch("ballroute-bench-frames");
    const std::unique_ptr<platform::GlSurface> surface = MakeSurface(window, size);
    const auto startupBegin = std::chrono::steady_clock::now();
    Game played(contentDir, scratch.path() / "data", surface.get());
    ballroute::LevelSession& session = played.session;
    platform::Renderer* renderer = played.renderer;
    const std::vector<ballroute::CatalogueLevel> catalogue = ballroute::ListCatalogueLevels(session.game());
    session.Start(ballroute::FindLevel(catalogue, kStressLevel));
    const double startup = SecondsSince(startupBegin);
    std::vector<std::pair<const char*, double>> resident{{"level loaded", MegabytesResidentNow()}};

    ballroute::GameManager& game = session.game();
    session.SetPartsToSolution();
    game.play.OnGoButtonPressed();
    const char* traceWhat = std::getenv("BALLROUTE_ALLOC_TRACE");
    const bool trace = traceWhat != nullptr;
    const Traced traced = !trace ? Traced::Nothing : std::string_view(traceWhat) == "malloc" ? Traced::Mallocs : Traced::News;
    tracing = traced;
    const Counts run = CountFrames(session, renderer, kRunFrameLimit, [&] { return !game.play.levelCompleted && !game.play.levelFailed; });
    resident.emplace_back("first run", MegabytesResidentNow());
    const bool won = game.play.levelCompleted;
    const int fired = game.play.ballsFiredThisLevel;
    const Counts win = CountFrames(session, renderer, kWinFrames, [] { return true; });
    tracing = Traced::Nothing;
    game.win.OnNextLevelButtonPressed();
    const Counts next = CountFrames(session, renderer, kNextLevelFrames, [] { return true; });
    resident.emplace_back("win and next level", MegabytesResidentNow());
    // The track of one level loads it again: a second run shows what the first one only grew.
    session.SetPartsToSolution();
    game.play.OnGoButtonPressed();
    tracing = traced;
    if (trace) std::fprintf(stderr, "=== second run\n");
    tracedCount = 0;
    platform::FrameProfile profile;
    session.engine().SetProfile(&profile);
    const auto againBegin = std::chrono::steady_clock::now();
    const Counts again = CountFrames(session, renderer, kRunFrameLimit, [&] { return !game.play.levelCompleted && !game.play.levelFailed; });
    const double againSeconds = SecondsSince(againBegin);
    resident.emplace_back("second run", MegabytesResidentNow());
    session.engine().SetProfile(nullptr);
    if (trace) std::fprintf(stderr, "=== second win\n");
    tracedCount = 0;
    const Counts winAgain = CountFrames(session, renderer, kWinFrames, [] { return true; });
    tracing = Traced::Nothing;

    if (window)
        std::printf("window %dx%d offscreen", size.x, size.y);
    else
        std::printf("headless");
    std::printf(", %s (%d balls fired, %s)\n", kStressLevel, fired, won ? "won" : "not won");
    run.Print("run (Go to the win)");
    win.Print("win sequence (10 s before going on)");
    next.Print("next level (coins in, the load)");
    again.Print("second run of the level");
    winAgain.Print("second win sequence");
    PrintFrameCost(session.engine(), profile, againSeconds);
    std::printf("  start-up to an interactive level: %.3f s (goal at most %.1f)\n", startup, kStartupGoalSeconds);
    std::printf("  peak resident memory: %.1f MB (goal at most %d); resident after:", MegabytesResident(), window ? 190 : 50);
    for (const auto& [moment, megabytes] : resident) std::printf(" %s %.1f,", moment, megabytes);
    std::printf("\n");
}


// ClearLevel and LoadLevel, then the frame that starts the new level's objects (and, in the
// window, draws them first), for every level of the tracks; the best of a few changes each.
void MeasureLevelChanges(const std::filesystem::path& contentDir, bool window) {
    constexpr int kChanges = 3;
    constexpr double kGoalMs = 16.0;
    const ballroute::ScratchFolder scratch("ballroute-bench-levels");
    const std::unique_ptr<platform::GlSurface> surface = MakeSurface(window);
    std::vector<ballroute::CatalogueLevel> levels;
    {
        Game listing(contentDir, scratch.path() / "list", nullptr);
        levels = ballroute::ListCatalogueLevels(listing.session.game());
    }
    std::printf("level change (ClearLevel + LoadLevel, then one frame), %s, best of %d\n",
                window ? "window 540x960 offscreen" : "headless", kChanges);
    double worst = 0.0;
    std::string worstLevel;
    int measured = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].kind != ballroute::CatalogueLevel::Kind::Track) continue;
        Game game(contentDir, scratch.path() / std::to_string(i), surface.get());
        game.session.Start(levels[i]);
        double best = 1.0e9, bestLoad = 0.0;
        for (int change = 0; change < kChanges; ++change) {
            const auto start = std::chrono::steady_clock::now();
            game.session.game().loading.ClearLevel();
            game.session.game().loading.LoadLevel();
            const double load = SecondsSince(start);
            game.session.RunFrame();
            const double total = SecondsSince(start);
            if (total < best) {
                best = total;
                bestLoad = load;
            }
        }
        std::printf("  %-36s %6.2f ms (clear + load %.2f, frame %.2f)\n", ballroute::LevelName(levels[i]).c_str(), best * 1e3,
                    bestLoad * 1e3, (best - bestLoad) * 1e3);
        if (best > worst) {
            worst = best;
            worstLevel = ballroute::LevelName(levels[i]);
        }
        ++measured;
    }
    std::printf("level change, %d track levels: slowest %s %.2f ms (goal at most %.0f)\n", measured, worstLevel.c_str(),
                worst * 1e3, kGoalMs);
}

}  // namespace

int main(int argc, char** argv) {
    mainThread = true;
    std::filesystem::path contentDir = BALLROUTE_CONTENT_DIR;
    bool window = false;
    bool levelChanges = false;
    glm::ivec2 size{540, 960};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window") {
            window = true;
        } else if (arg == "--headless") {
            window = false;
        } else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &size.x, &size.y) == 2 && size.x > 0 &&
                   size.y > 0 && size.x <= 4096 && size.y <= 4096) {
            ++i;
        } else if (arg == "--level-changes") {
            levelChanges = true;
        } else if (arg == "--content" && i + 1 < argc) {
            contentDir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench_game_frames [--headless | --window [--size WxH]] [--level-changes] [--content DIR]\n");
            return 2;
        }
    }
    if (window) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        if (levelChanges)
            MeasureLevelChanges(contentDir, window);
        else
            Measure(contentDir, window, size);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_game_frames: %s\n", e.what());
        return 1;
    }
    return 0;
}
