// Balls dropped into a walled tray with four holes and a turning kinematic cross, stepped at
// 1/60 s for 10 simulated seconds, with 30, 100 and 300 balls. Each count runs twice in this
// process: (a) raw Bullet in its default configuration, no engine around it; (b) the same scene
// through the engine and its physics world with the game's settings: layers, hole volumes that
// move balls to the in-hole layer, catcher volumes, trigger dispatch, continuous collision,
// pose write-back. Prints median and p90 step times, b/a, and the heap each run used at its peak.
//
// The scene is built the way each side would build it. Raw Bullet has no layers, so its floor
// is a triangle mesh with the holes cut out; the game's floor is one box that balls in a hole
// pass through (layer 11), as in the levels.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/axial_collider.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSteps = 600;
constexpr int kRepetitions = 3;
constexpr float kBallRadius = 0.2f;
constexpr float kHoleRadius = 0.6f;
constexpr float kTurnDegreesPerStep = 1.0f;  // 60 degrees per second

struct Box {
    glm::vec3 center;
    glm::vec3 size;
};

// The static geometry both sides share: tray walls, the tubes under the holes, the basin.
struct Layout {
    std::vector<Box> walls;
    std::vector<glm::vec3> holes;
    std::vector<glm::vec3> balls;
    Box arms[2] = {{{0, 0.25f, 0}, {6, 0.5f, 0.3f}}, {{0, 0.25f, 0}, {0.3f, 0.5f, 6}}};

    explicit Layout(int ballCount) {
        for (float side : {-5.1f, 5.1f}) {
            walls.push_back({{side, 0.5f, 0}, {0.2f, 1, 10.4f}});
            walls.push_back({{0, 0.5f, side}, {10.4f, 1, 0.2f}});
        }
        for (float x : {-3.5f, 3.5f})
            for (float z : {-3.5f, 3.5f}) holes.push_back({x, 0, z});
        // Each hole leads down an eight-sided tube into the basin below the tray.
        for (const glm::vec3& h : holes)
            for (int i = 0; i < 8; ++i) {
                const float a = glm::radians(45.0f * static_cast<float>(i));
                walls.push_back({h + glm::vec3(std::sin(a) * 0.7f, -0.75f, std::cos(a) * 0.7f), {0.6f, 1.5f, 0.1f}});
            }
        walls.push_back({{0, -3.5f, 0}, {16, 1, 16}});
        for (float side : {-8.1f, 8.1f}) {
            walls.push_back({{side, -2, 0}, {0.2f, 2, 16.4f}});
            walls.push_back({{0, -2, side}, {16.4f, 2, 0.2f}});
        }
        for (int i = 0; i < ballCount; ++i) {
            const int layer = i / 100, cell = i % 100;
            balls.push_back({-2.7f + 0.6f * static_cast<float>(cell % 10) + 0.05f * static_cast<float>(layer), 1.0f + 0.6f * static_cast<float>(layer),
                             -2.7f + 0.6f * static_cast<float>(cell / 10)});
        }
    }
    // The tube pieces face the hole's centre.
    static float Yaw(const Box& b, const glm::vec3& hole) { return std::atan2(b.center.x - hole.x, b.center.z - hole.z); }
};

const glm::vec3* HoleOf(const Layout& layout, const Box& wall) {
    for (const glm::vec3& h : layout.holes)
        if (wall.center.y > -1.0f && wall.center.y < 0.0f && glm::length(glm::vec2(wall.center.x - h.x, wall.center.z - h.z)) < 1.0f) return &h;
    return nullptr;
}

// Heap in use, for the peak of each run.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

struct Run {
    std::vector<double> stepMicros;
    std::size_t peakHeap = 0;
    int belowTray = 0;  // balls that went down a hole, as a check that both scenes behave alike
};

// (a) Raw Bullet, default configuration.
class RawScene {
public:
    explicit RawScene(const Layout& layout) {
        for (const Box& w : layout.walls) {
            btTransform pose(btQuaternion::getIdentity(), btVector3(w.center.x, w.center.y, w.center.z));
            if (const glm::vec3* h = HoleOf(layout, w)) pose.setRotation(btQuaternion(btVector3(0, 1, 0), Layout::Yaw(w, *h)));
            AddStatic(std::make_unique<btBoxShape>(btVector3(w.size.x, w.size.y, w.size.z) * 0.5f), pose);
        }
        // Floor: a grid of 0.25 cells, 10 x 10, without the cells over the holes.
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 40; ++j) {
                const float x0 = -5 + 0.25f * static_cast<float>(i), z0 = -5 + 0.25f * static_cast<float>(j);
                bool open = false;
                for (const glm::vec3& h : layout.holes) open = open || glm::length(glm::vec2(x0 + 0.125f - h.x, z0 + 0.125f - h.z)) < kHoleRadius;
                if (open) continue;
                const btVector3 a(x0, 0, z0), b(x0 + 0.25f, 0, z0), c(x0 + 0.25f, 0, z0 + 0.25f), d(x0, 0, z0 + 0.25f);
                mesh_.addTriangle(a, d, c);
                mesh_.addTriangle(a, c, b);
            }
        AddStatic(std::make_unique<btBvhTriangleMeshShape>(&mesh_, true), btTransform::getIdentity());

        auto cross = std::make_unique<btCompoundShape>();
        for (const Box& arm : layout.arms) {
            shapes_.push_back(std::make_unique<btBoxShape>(btVector3(arm.size.x, arm.size.y, arm.size.z) * 0.5f));
            cross->addChildShape(btTransform::getIdentity(), shapes_.back().get());
        }
        paddleState_ = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.25f, 0)));
        paddle_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, paddleState_.get(), cross.get()));
        paddle_->setCollisionFlags(paddle_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        paddle_->setActivationState(DISABLE_DEACTIVATION);
        shapes_.push_back(std::move(cross));
        world_.addRigidBody(paddle_.get());

        ballShape_ = std::make_unique<btSphereShape>(kBallRadius);
        btVector3 inertia;
        ballShape_->calculateLocalInertia(1, inertia);
        for (const glm::vec3& p : layout.balls) {
            states_.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z))));
            balls_.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, states_.back().get(), ballShape_.get(), inertia)));
            world_.addRigidBody(balls_.back().get());
        }
    }
    ~RawScene() {
        for (auto& b : balls_) world_.removeRigidBody(b.get());
        for (auto& b : statics_) world_.removeRigidBody(b.get());
        world_.removeRigidBody(paddle_.get());
    }

    void Step(int step) {
        const float yaw = glm::radians(kTurnDegreesPerStep * static_cast<float>(step + 1));
        paddleState_->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), yaw), btVector3(0, 0.25f, 0)));
        world_.stepSimulation(kStep, 1, kStep);
    }
    int BelowTray() const {
        int n = 0;
        for (const auto& b : balls_) n += b->getWorldTransform().getOrigin().y() < -0.5f ? 1 : 0;
        return n;
    }

private:
    void AddStatic(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
        statics_.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape.get())));
        statics_.back()->setWorldTransform(pose);
        world_.addRigidBody(statics_.back().get());
        shapes_.push_back(std::move(shape));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btTriangleMesh mesh_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> statics_;
    std::unique_ptr<btSphereShape> ballShape_;
    std::vector<std::unique_ptr<btDefaultMotionState>> states_;
    std::vector<std::unique_ptr<btRigidBody>> balls_;
    std::unique_ptr<btDefaultMotionState> paddleState_;
    std::unique_ptr<btRigidBody> paddle_;
};

// A hole's entry volume, as in the levels: a ball that enters moves to the in-hole layer.
class HoleEntry final : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override {
        if (other.gameObject().CompareTag("Ball")) other.gameObject().SetLayer(platform::kLayerBallInHole);
    }
};

// A catcher at the bottom of a tube; here it only counts, so that both sides keep every ball.
class Catcher final : public platform::Component {
public:
    int caught = 0;
    void OnTriggerEnter(platform::Collider& other) override { caught += other.gameObject().CompareTag("Ball") ? 1 : 0; }
};

// (b) The same scene as game content.
class GameScene {
public:
    explicit GameScene(const Layout& layout) {
        platform::Scene& scene = engine_.scene();
        platform::GameObject& floor = scene.CreateGameObject("floor");
        floor.SetLayer(platform::kLayerFloor);
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<platform::BoxCollider>().SetSize({10, 1, 10});
        for (const Box& w : layout.walls) {
            platform::GameObject& go = scene.CreateGameObject("wall");
            go.SetLayer(platform::kLayerLevel);
            go.transform().SetPosition(w.center);
            if (const glm::vec3* h = HoleOf(layout, w))
                go.transform().SetRotation(glm::angleAxis(Layout::Yaw(w, *h), glm::vec3(0, 1, 0)));
            go.AddComponent<platform::BoxCollider>().SetSize(w.size);
        }
        for (const glm::vec3& h : layout.holes) {
            platform::GameObject& entry = scene.CreateGameObject("hole");
            entry.transform().SetPosition(h + glm::vec3(0, 0.05f, 0));
            auto& volume = entry.AddComponent<platform::CylinderCollider>();
            volume.SetRadius(kHoleRadius - kBallRadius);
            volume.SetHeight(0.1f);
            volume.SetIsTrigger(true);
            entry.AddComponent<HoleEntry>();
            platform::GameObject& catcher = scene.CreateGameObject("catcher");
            catcher.transform().SetPosition(h + glm::vec3(0, -1.3f, 0));
            auto& box = catcher.AddComponent<platform::BoxCollider>();
            box.SetSize({1, 0.2f, 1});
            box.SetIsTrigger(true);
            catchers_.push_back(&catcher.AddComponent<Catcher>());
        }
        paddle_ = &scene.CreateGameObject("cross");
        paddle_->transform().SetPosition({0, 0.25f, 0});
        paddle_->AddComponent<platform::Rigidbody>().SetIsKinematic(true);
        for (const Box& arm : layout.arms) {
            platform::GameObject& piece = scene.CreateGameObject("arm", &paddle_->transform());
            piece.SetLayer(platform::kLayerLevel);
            piece.AddComponent<platform::BoxCollider>().SetSize(arm.size);
        }
        for (const glm::vec3& p : layout.balls) {
            platform::GameObject& ball = scene.CreateGameObject("ball");
            ball.SetTag("Ball");
            ball.SetLayer(platform::kLayerBall);
            ball.transform().SetPosition(p);
            ball.AddComponent<platform::SphereCollider>().SetRadius(kBallRadius);
            balls_.push_back(&ball.AddComponent<platform::Rigidbody>());
        }
    }

    void Step(int) {
        paddle_->transform().Rotate({0, 1, 0}, kTurnDegreesPerStep, platform::Space::World);
        engine_.RunFixedFrames(1);
    }
    int BelowTray() const {
        int n = 0;
        for (const platform::Rigidbody* b : balls_) n += b->transform().position().y < -0.5f ? 1 : 0;
        return n;
    }

private:
    platform::Engine engine_;
    platform::PhysicsWorld& world_ = engine_.AddSystem(std::make_unique<platform::PhysicsWorld>());
    platform::GameObject* paddle_ = nullptr;
    std::vector<platform::Rigidbody*> balls_;
    std::vector<Catcher*> catchers_;
};

template <class SceneT>
void RunOnce(int ballCount, Run& run) {
    const std::size_t before = HeapInUse();
    const Layout layout(ballCount);
    auto scene = std::make_unique<SceneT>(layout);
    std::size_t peak = HeapInUse();
    for (int step = 0; step < kSteps; ++step) {
        const auto start = std::chrono::steady_clock::now();
        scene->Step(step);
        const auto end = std::chrono::steady_clock::now();
        run.stepMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        peak = std::max(peak, HeapInUse());
    }
    run.peakHeap = std::max(run.peakHeap, peak - before);
    run.belowTray = scene->BelowTray();
}

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

struct Result {
    Run raw, game;
};
std::map<int, Result> results;

void BM_TrayOfBalls(benchmark::State& state) {
    const int ballCount = static_cast<int>(state.range(0));
    Result& r = results[ballCount];
    int repetition = 0;
    for (auto _ : state) {
        // Alternate the order so that neither side always runs on a warm cache.
        if (repetition++ % 2 == 0) {
            RunOnce<RawScene>(ballCount, r.raw);
            RunOnce<GameScene>(ballCount, r.game);
        } else {
            RunOnce<GameScene>(ballCount, r.game);
            RunOnce<RawScene>(ballCount, r.raw);
        }
    }
    state.counters["raw_median_us"] = Percentile(r.raw.stepMicros, 0.5);
    state.counters["game_median_us"] = Percentile(r.game.stepMicros, 0.5);
    state.counters["ratio_median"] = Percentile(r.game.stepMicros, 0.5) / Percentile(r.raw.stepMicros, 0.5);
}
BENCHMARK(BM_TrayOfBalls)->Arg(30)->Arg(100)->Arg(300)->Iterations(kRepetitions)->Unit(benchmark::kMillisecond);

void PrintTable() {
    std::printf("\nTray of balls, %d steps of 1/60 s, %d runs per side; step times in microseconds\n", kSteps, kRepetitions);
    std::printf("%6s | %10s %10s | %10s %10s | %8s %8s | %9s %9s | %s\n", "balls", "a median", "a p90", "b median", "b p90",
                "b/a med", "b/a p90", "a heap MB", "b heap MB", "down a hole a/b");
    for (const auto& [balls, r] : results) {
        const double am = Percentile(r.raw.stepMicros, 0.5), ap = Percentile(r.raw.stepMicros, 0.9);
        const double bm = Percentile(r.game.stepMicros, 0.5), bp = Percentile(r.game.stepMicros, 0.9);
        std::printf("%6d | %10.1f %10.1f | %10.1f %10.1f | %8.3f %8.3f | %9.2f %9.2f | %d/%d\n", balls, am, ap, bm, bp, bm / am, bp / ap,
                    static_cast<double>(r.raw.peakHeap) / 1.0e6, static_cast<double>(r.game.peakHeap) / 1.0e6, r.raw.belowTray,
                    r.game.belowTray);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("process peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
