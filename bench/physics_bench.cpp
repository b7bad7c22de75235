// Balls dropped into a walled tray with four holes and a turning kinematic cross, stepped at
// 1/60 s for 10 simulated seconds, with 30, 100 and 300 balls.
//
// The tray of balls runs twice per count: (a) raw Bullet in its default configuration, no engine
// around it; (b) the same scene through the engine and its physics world with the game's
// settings: layers, hole volumes that move balls to the in-hole layer, catcher volumes, trigger
// dispatch, continuous collision, pose write-back. Each side builds the scene its own way: raw
// Bullet has no layers, so its floor is a triangle mesh with the holes cut out; the game's floor
// is one box that balls in a hole pass through (layer 11), as in the levels. Prints median and
// p90 step times, b/a, and the heap each run used at its peak.
//
// The identical scene takes the floor design out of the ratio: both sides get the same floor
// mesh, walls, cross and balls, the same Bullet objects and body settings, and no trigger
// volumes; the three sides step by turns. (a) is raw Bullet with the engine's world settings
// (the exact sphere-box test, static bounds not refreshed each step, larger pools), (a0) raw
// Bullet with Bullet's default ones, (b) the engine.
// b/a is then what the engine itself costs: transform sync, pose write-back, the layer filter and
// contact tracking.
#include <benchmark/benchmark.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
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
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSteps = 600;
constexpr int kRepetitions = 3;
// Small ratios need more runs to stand out of the noise of a shared machine.
constexpr int kIdenticalRepetitions = 5;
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
    // The tray's floor with the holes cut out: a grid of 0.25 cells, 10 x 10, less the cells over a hole.
    std::vector<glm::vec3> floorVertices;
    std::vector<std::uint32_t> floorIndices;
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
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 40; ++j) {
                const float x0 = -5 + 0.25f * static_cast<float>(i), z0 = -5 + 0.25f * static_cast<float>(j);
                bool open = false;
                for (const glm::vec3& h : holes) open = open || glm::length(glm::vec2(x0 + 0.125f - h.x, z0 + 0.125f - h.z)) < kHoleRadius;
                if (open) continue;
                const auto first = static_cast<std::uint32_t>(floorVertices.size());
                floorVertices.insert(floorVertices.end(), {{x0, 0, z0}, {x0 + 0.25f, 0, z0}, {x0 + 0.25f, 0, z0 + 0.25f}, {x0, 0, z0 + 0.25f}});
                // a, d, c and a, c, b: facing up
                floorIndices.insert(floorIndices.end(), {first, first + 3, first + 2, first, first + 2, first + 1});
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

// How the raw Bullet side is set up.
struct RawSetup {
    // The engine's world settings: the exact sphere-box test, static bounds not refreshed, larger
    // pools of manifolds and collision algorithms.
    bool engineSettings = false;
    // The Bullet objects and body settings the engine makes for the scene: the cross as one
    // kinematic box per arm, the engine's friction, damping, sleep and sweep settings for balls,
    // one step of exactly 1/60 s.
    bool engineObjects = false;
};

// The engine's pools of contact manifolds and collision algorithms, twice Bullet's default.
btDefaultCollisionConstructionInfo ConstructionInfo(RawSetup setup) {
    btDefaultCollisionConstructionInfo info;
    if (setup.engineSettings) {
        info.m_defaultMaxPersistentManifoldPoolSize = 8192;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
    }
    return info;
}

// Engine body settings the raw side copies when it builds what the engine builds.
const btScalar kEngineFriction = std::sqrt(0.6f);
const btScalar kEngineAngularDamping = 1.0f - std::exp(-0.05f);
constexpr btScalar kEngineSleepLinear = 0.04f;
constexpr btScalar kEngineSleepAngular = 0.2f;

// (a) Raw Bullet, no engine around it.
class RawScene {
public:
    RawScene(const Layout& layout, RawSetup setup) : setup_(setup), configuration_(ConstructionInfo(setup)) {
        if (setup.engineSettings) {
            boxSphere_.m_swapped = true;
            dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
            dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
            world_.setForceUpdateAllAabbs(false);
        }
        for (const Box& w : layout.walls) {
            btTransform pose(btQuaternion::getIdentity(), btVector3(w.center.x, w.center.y, w.center.z));
            if (const glm::vec3* h = HoleOf(layout, w)) pose.setRotation(btQuaternion(btVector3(0, 1, 0), Layout::Yaw(w, *h)));
            AddStatic(std::make_unique<btBoxShape>(btVector3(w.size.x, w.size.y, w.size.z) * 0.5f), pose);
        }
        for (const glm::vec3& v : layout.floorVertices) floorVertices_.insert(floorVertices_.end(), {v.x, v.y, v.z});
        for (std::uint32_t i : layout.floorIndices) floorIndices_.push_back(static_cast<int>(i));
        mesh_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(floorIndices_.size() / 3), floorIndices_.data(),
                                                             3 * static_cast<int>(sizeof(int)),
                                                             static_cast<int>(layout.floorVertices.size()), floorVertices_.data(),
                                                             3 * static_cast<int>(sizeof(btScalar)));
        AddStatic(std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true), btTransform::getIdentity());

        if (setup.engineObjects) {
            for (const Box& arm : layout.arms) {
                shapes_.push_back(std::make_unique<btBoxShape>(btVector3(arm.size.x, arm.size.y, arm.size.z) * 0.5f));
                AddKinematic(*shapes_.back());
            }
        } else {
            auto cross = std::make_unique<btCompoundShape>();
            for (const Box& arm : layout.arms) {
                shapes_.push_back(std::make_unique<btBoxShape>(btVector3(arm.size.x, arm.size.y, arm.size.z) * 0.5f));
                cross->addChildShape(btTransform::getIdentity(), shapes_.back().get());
            }
            AddKinematic(*cross);
            shapes_.push_back(std::move(cross));
        }

        ballShape_ = std::make_unique<btSphereShape>(kBallRadius);
        btVector3 inertia;
        ballShape_->calculateLocalInertia(1, inertia);
        for (const glm::vec3& p : layout.balls) {
            states_.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z))));
            balls_.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, states_.back().get(), ballShape_.get(), inertia)));
            btRigidBody& ball = *balls_.back();
            if (setup.engineObjects) {
                ball.setFriction(kEngineFriction);
                ball.setRestitution(0);
                ball.setDamping(0, kEngineAngularDamping);
                ball.setSleepingThresholds(kEngineSleepLinear, kEngineSleepAngular);
                ball.setCcdMotionThreshold(kBallRadius * 0.5f);
                ball.setCcdSweptSphereRadius(kBallRadius * 0.75f);
            }
            world_.addRigidBody(&ball);
        }
    }
    ~RawScene() {
        for (auto& b : balls_) world_.removeRigidBody(b.get());
        for (auto& b : statics_) world_.removeRigidBody(b.get());
        for (auto& p : paddles_) world_.removeRigidBody(p.get());
    }

    void Step(int step) {
        const float yaw = glm::radians(kTurnDegreesPerStep * static_cast<float>(step + 1));
        const btTransform pose(btQuaternion(btVector3(0, 1, 0), yaw), btVector3(0, 0.25f, 0));
        for (auto& state : paddleStates_) state->setWorldTransform(pose);
        if (setup_.engineObjects)
            world_.stepSimulation(kStep, 0, kStep);
        else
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
        btRigidBody& object = *statics_.back();
        object.setWorldTransform(pose);
        if (setup_.engineObjects) {
            object.setFriction(kEngineFriction);
            object.setRestitution(0);
        }
        world_.addRigidBody(&object);
        shapes_.push_back(std::move(shape));
    }
    void AddKinematic(btCollisionShape& shape) {
        paddleStates_.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.25f, 0))));
        paddles_.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, paddleStates_.back().get(), &shape)));
        btRigidBody& paddle = *paddles_.back();
        paddle.setCollisionFlags(paddle.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        paddle.setActivationState(DISABLE_DEACTIVATION);
        if (setup_.engineObjects) {
            paddle.setFriction(kEngineFriction);
            paddle.setRestitution(0);
        }
        world_.addRigidBody(&paddle);
    }

    RawSetup setup_;
    btDefaultCollisionConfiguration configuration_;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<btScalar> floorVertices_;
    std::vector<int> floorIndices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> statics_;
    std::unique_ptr<btSphereShape> ballShape_;
    std::vector<std::unique_ptr<btDefaultMotionState>> states_;
    std::vector<std::unique_ptr<btRigidBody>> balls_;
    std::vector<std::unique_ptr<btDefaultMotionState>> paddleStates_;
    std::vector<std::unique_ptr<btRigidBody>> paddles_;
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

// (b) The same scene as game content; in the identical scene with the raw side's floor mesh and
// without trigger volumes.
class GameScene {
public:
    GameScene(const Layout& layout, bool identical) {
        platform::Scene& scene = engine_.scene();
        platform::GameObject& floor = scene.CreateGameObject("floor");
        if (identical) {
            floor.SetLayer(platform::kLayerLevel);
            floor.AddComponent<platform::MeshCollider>().SetMesh(layout.floorVertices, layout.floorIndices);
        } else {
            floor.SetLayer(platform::kLayerFloor);
            floor.transform().SetPosition({0, -0.5f, 0});
            floor.AddComponent<platform::BoxCollider>().SetSize({10, 1, 10});
        }
        for (const Box& w : layout.walls) {
            platform::GameObject& go = scene.CreateGameObject("wall");
            go.SetLayer(platform::kLayerLevel);
            go.transform().SetPosition(w.center);
            if (const glm::vec3* h = HoleOf(layout, w))
                go.transform().SetRotation(glm::angleAxis(Layout::Yaw(w, *h), glm::vec3(0, 1, 0)));
            go.AddComponent<platform::BoxCollider>().SetSize(w.size);
        }
        for (const glm::vec3& h : identical ? std::vector<glm::vec3>{} : layout.holes) {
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

template <class SceneT, class... Args>
void RunOnce(int ballCount, Run& run, Args... args) {
    const std::size_t before = HeapInUse();
    const Layout layout(ballCount);
    auto scene = std::make_unique<SceneT>(layout, args...);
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
            RunOnce<RawScene>(ballCount, r.raw, RawSetup{});
            RunOnce<GameScene>(ballCount, r.game, false);
        } else {
            RunOnce<GameScene>(ballCount, r.game, false);
            RunOnce<RawScene>(ballCount, r.raw, RawSetup{});
        }
    }
    state.counters["raw_median_us"] = Percentile(r.raw.stepMicros, 0.5);
    state.counters["game_median_us"] = Percentile(r.game.stepMicros, 0.5);
    state.counters["ratio_median"] = Percentile(r.game.stepMicros, 0.5) / Percentile(r.raw.stepMicros, 0.5);
}
BENCHMARK(BM_TrayOfBalls)->Arg(30)->Arg(100)->Arg(300)->Iterations(kRepetitions)->Unit(benchmark::kMillisecond);

struct IdenticalResult {
    Run raw, rawDefaults, game;
};
std::map<int, IdenticalResult> identicalResults;

// The three sides step by turns, each taking each place in the order in turn, so that a change in
// the load of a shared machine falls on all of them alike.
void RunInterleaved(int ballCount, IdenticalResult& r) {
    const Layout layout(ballCount);
    RawScene raw(layout, RawSetup{.engineSettings = true, .engineObjects = true});
    RawScene rawDefaults(layout, RawSetup{.engineSettings = false, .engineObjects = true});
    GameScene game(layout, true);
    auto timed = [](auto& scene, int step, Run& run) {
        const auto start = std::chrono::steady_clock::now();
        scene.Step(step);
        run.stepMicros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    };
    for (int step = 0; step < kSteps; ++step)
        for (int i = 0; i < 3; ++i) {
            switch ((step + i) % 3) {
                case 0: timed(raw, step, r.raw); break;
                case 1: timed(game, step, r.game); break;
                default: timed(rawDefaults, step, r.rawDefaults); break;
            }
        }
    r.raw.belowTray = raw.BelowTray();
    r.rawDefaults.belowTray = rawDefaults.BelowTray();
    r.game.belowTray = game.BelowTray();
}

void BM_IdenticalScene(benchmark::State& state) {
    const int ballCount = static_cast<int>(state.range(0));
    IdenticalResult& r = identicalResults[ballCount];
    for (auto _ : state) RunInterleaved(ballCount, r);
    state.counters["ratio_median"] = Percentile(r.game.stepMicros, 0.5) / Percentile(r.raw.stepMicros, 0.5);
}
BENCHMARK(BM_IdenticalScene)->Arg(30)->Arg(100)->Arg(300)->Iterations(kIdenticalRepetitions)->Unit(benchmark::kMillisecond);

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
    std::printf("\nIdentical scene, %d steps of 1/60 s, %d runs per side; median step times in microseconds: a raw Bullet with the "
                "engine's settings, a0 raw Bullet with its defaults, b the engine\n",
                kSteps, kIdenticalRepetitions);
    for (const auto& [balls, r] : identicalResults) {
        const double a = Percentile(r.raw.stepMicros, 0.5), a0 = Percentile(r.rawDefaults.stepMicros, 0.5);
        const double b = Percentile(r.game.stepMicros, 0.5);
        std::printf("identical scene, %d balls: a %.1f, a0 %.1f, b %.1f, down a hole a/a0/b %d/%d/%d, a0/a %.2f, b/a %.2f\n", balls, a, a0, b,
                    r.raw.belowTray, r.rawDefaults.belowTray, r.game.belowTray, a0 / a, b / a);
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
