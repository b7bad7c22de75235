// [Engine] Engines side by side in one process (a test that runs two games, the prototypes of
// the content loader next to the game): each keeps its own handles and its own systems.
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"

using platform::Engine;
using platform::GameObject;
using platform::Ref;

namespace {

class Marker final : public platform::Component {};

TEST(Engines, HandlesResolveOnlyInTheEngineThatIssuedThem) {
    auto a = std::make_unique<Engine>();
    Engine b;
    // The first object of each engine: the same slot and generation in two tables.
    GameObject& inA = a->scene().CreateGameObject("a");
    GameObject& inB = b.scene().CreateGameObject("b");
    const Ref<GameObject> refA = inA, refB = inB;
    const Ref<Marker> markerB = inB.AddComponent<Marker>();

    EXPECT_EQ(a->handles().Resolve(inA.handle()), &inA);
    EXPECT_EQ(b.handles().Resolve(inB.handle()), &inB);
    EXPECT_EQ(b.handles().Resolve(inA.handle()), nullptr);
    EXPECT_EQ(a->handles().Resolve(inB.handle()), nullptr);

    // Destroying in one engine, and reusing the slot there, leaves the other alone.
    a->scene().Destroy(inA);
    a->scene().FlushDestroys();
    GameObject& reused = a->scene().CreateGameObject("reused");
    EXPECT_FALSE(refA);
    EXPECT_EQ(refB.get(), &inB);
    EXPECT_EQ(b.handles().Resolve(reused.handle()), nullptr);

    a.reset();
    EXPECT_EQ(refB.get(), &inB);
    EXPECT_EQ(markerB->gameObject().name(), "b");
}

TEST(Engines, AComponentMadeOutsideAnySceneHasNoHandleUntilItIsAttached) {
    Engine engine;
    auto loose = std::make_unique<Marker>();
    EXPECT_FALSE(Ref<Marker>(*loose));

    GameObject& object = engine.scene().CreateGameObject("holder");
    auto& attached = static_cast<Marker&>(object.AddComponent(std::move(loose)));
    const Ref<Marker> ref = attached;
    EXPECT_EQ(ref.get(), &attached);
    EXPECT_EQ(engine.handles().Resolve(attached.handle()), &attached);

    engine.scene().Destroy(attached);
    engine.scene().FlushDestroys();
    EXPECT_FALSE(ref);
}

struct Service : platform::EngineSystem {
    std::string name;
};
struct FirstService final : Service {};
struct SecondService final : Service {};
struct Absent final : platform::EngineSystem {};

TEST(Engines, SystemsAreFoundByTypeOrInterfaceInTheirOwnEngine) {
    Engine a, b;
    a.AddSystem(std::make_unique<FirstService>()).name = "a first";
    a.AddSystem(std::make_unique<SecondService>()).name = "a second";
    b.AddSystem(std::make_unique<SecondService>()).name = "b second";

    // An interface finds the first system installed that implements it.
    EXPECT_EQ(a.system<Service>().name, "a first");
    EXPECT_EQ(a.system<SecondService>().name, "a second");
    EXPECT_EQ(b.system<Service>().name, "b second");
    EXPECT_EQ(b.FindSystem<FirstService>(), nullptr);

    // A miss is not remembered past the installation of the system.
    EXPECT_EQ(a.FindSystem<Absent>(), nullptr);
    EXPECT_THROW(a.system<Absent>(), std::logic_error);
    Absent& late = a.AddSystem(std::make_unique<Absent>());
    EXPECT_EQ(&a.system<Absent>(), &late);
    EXPECT_EQ(b.FindSystem<Absent>(), nullptr);
}

// A benchmark's profile: each system's hooks and the scene add to it while it is attached, a
// system added in the middle of a frame joins it from the next frame, and a detached profile stays
// as it was.
TEST(Engines, FrameProfileAddsUpEachPartWhileAttached) {
    struct Busy final : platform::EngineSystem {
        void FixedStep(Engine&, float) override {
            const auto start = std::chrono::steady_clock::now();
            while (std::chrono::steady_clock::now() == start) {
            }
        }
    };
    struct Late final : platform::EngineSystem {};
    struct Adder final : platform::EngineSystem {
        void AfterUpdate(Engine& engine) override {
            if (!added) engine.AddSystem(std::make_unique<Late>());
            added = true;
        }
        bool added = false;
    };
    Engine engine;
    engine.AddSystem(std::make_unique<Busy>());
    engine.AddSystem(std::make_unique<Adder>());
    platform::FrameProfile profile;
    engine.SetProfile(&profile);
    engine.RunFixedFrames(3);
    EXPECT_EQ(profile.frames, 3);
    ASSERT_EQ(profile.systemSeconds.size(), 3u);
    EXPECT_GT(profile.systemSeconds[0], 0.0);
    EXPECT_GE(profile.sceneSeconds, 0.0);

    engine.SetProfile(nullptr);
    const platform::FrameProfile before = profile;
    engine.RunFixedFrames(2);
    EXPECT_EQ(profile.frames, before.frames);
    EXPECT_EQ(profile.systemSeconds, before.systemSeconds);
}

}  // namespace
