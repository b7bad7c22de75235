// [Scene] Component lifecycle, activation, deferred destruction and handles.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../render/allocation_count.h"
#include "platform/core/engine.h"
#include "platform/core/interface_ref.h"

using platform::Engine;
using platform::GameObject;
using platform::Ref;

namespace {

// Callbacks of all recorders in the order they ran, as "id.Callback". It is global, so SetUp
// empties it before each test.
std::vector<std::string> journal;

// Writes a line to the journal for each lifecycle callback, so a test can compare the exact order
// with a list.
class Recorder : public platform::Component {
public:
    std::string id;
    explicit Recorder(std::string id) : id(std::move(id)) {}
    void Awake() override { journal.push_back(id + ".Awake"); }
    void OnEnable() override { journal.push_back(id + ".OnEnable"); }
    void Start() override { journal.push_back(id + ".Start"); }
    void Update() override { journal.push_back(id + ".Update"); }
    void FixedUpdate() override { journal.push_back(id + ".FixedUpdate"); }
    void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(id + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Engine engine;
    // Has to be declared after engine, since members are initialised in that order and this one
    // refers into it.
    platform::Scene& scene = engine.scene();
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    GameObject& go = scene.CreateGameObject("a");
    go.AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent when the object is active. Start waits for the
    // next frame, where it comes before the first FixedUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    journal.clear();
    engine.RunFixedFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    journal.clear();
    // Switching off and on reports OnDisable and OnEnable at once. The frame in between adds
    // nothing, and neither Awake nor Start comes a second time.
    go.SetActive(false);
    engine.RunFixedFrames(1);
    go.SetActive(true);
    engine.RunFixedFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update",
                                                 "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsOnce) {
    GameObject& parent = scene.CreateGameObject("parent");
    parent.SetActive(false);
    // The child is active itself but hangs under an inactive parent, so its component must not
    // even wake.
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>("c");
    engine.RunFixedFrames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    engine.RunFixedFrames(1);
    // Off and on again after Start has run: this enables the component a second time but must not
    // queue another Start.
    parent.SetActive(false);
    parent.SetActive(true);
    engine.RunFixedFrames(1);
    const auto starts = std::count(journal.begin(), journal.end(), "c.Start");
    EXPECT_EQ(starts, 1);
    // Nothing may be reported before Awake, however late the first activation comes.
    EXPECT_EQ(journal.front(), "c.Awake");
}

TEST_F(LifecycleTest, DestroyWaitsForEndOfFrameThenEmptiesHandles) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& child = scene.CreateGameObject("child", &root.transform());
    Recorder& childRecorder = child.AddComponent<Recorder>("child");
    Ref<GameObject> rootRef = root;
    Ref<Recorder> recorderRef = childRecorder;
    engine.RunFixedFrames(1);
    journal.clear();

    // Destroy only marks the object. Until the frame ends, references still resolve and Find still
    // returns the child.
    scene.Destroy(root);
    EXPECT_TRUE(rootRef);
    EXPECT_EQ(scene.Find("child"), &child);

    engine.RunFixedFrames(1);
    // The child still ran this frame: destruction is deferred to the end of the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.FixedUpdate", "child.Update", "child.LateUpdate",
                                                 "child.OnDisable", "child.OnDestroy"}));
    // Destroying the root takes its child along, so references to the child's component are
    // emptied too and no object remains.
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(scene.Find("child"), nullptr);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, HandleOfReusedSlotStaysEmpty) {
    Ref<GameObject> old = scene.CreateGameObject("first");
    scene.Destroy(*old);
    // Carries out the pending destruction without running a frame, which frees the slot before the
    // next object is made.
    scene.FlushDestroys();
    GameObject& second = scene.CreateGameObject("second");
    // The old reference must stay empty even if the new object takes over the same slot; a
    // reference made from the new object resolves as usual.
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<GameObject>(second)->name(), "second");
}

// A plain interface that knows nothing of components. The protected destructor keeps callers from
// deleting a component through it, as its lifetime belongs to the scene.
class Greeter {
public:
    virtual std::string Greet() const = 0;

protected:
    ~Greeter() = default;
};

class GreetingComponent final : public platform::Component, public Greeter {
public:
    std::string Greet() const override { return "hello"; }
};

TEST_F(LifecycleTest, InterfaceRefReachesTheInterfaceUntilItsObjectIsDestroyed) {
    GreetingComponent& component = scene.CreateGameObject("greeter").AddComponent<GreetingComponent>();
    // The reference is given only the interface pointer, yet it must notice when the component
    // behind it is destroyed.
    const platform::InterfaceRef<Greeter> ref = static_cast<Greeter*>(&component);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Greet(), "hello");

    scene.Destroy(component.gameObject());
    scene.FlushDestroys();
    // Its slot goes to a new object: the old reference must not resolve to it.
    scene.CreateGameObject("next").AddComponent<GreetingComponent>();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, BatchDefersWakingUntilTheTreeIsComplete) {
    // Outside a batch, the AddComponent below would wake the root's recorder at once. Here waking
    // waits for EndBatch, when the whole tree and its active flags are known.
    scene.BeginBatch();
    GameObject& root = scene.CreateGameObject("root");
    root.AddComponent<Recorder>("root");
    GameObject& hidden = scene.CreateGameObject("hidden", &root.transform());
    // Switched off before the batch ends, so its recorder stays asleep while the root's wakes.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>("hidden");
    EXPECT_TRUE(journal.empty());
    scene.EndBatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
}

TEST_F(LifecycleTest, UnloadKeepsPersistentRoots) {
    GameObject& kept = scene.CreateGameObject("IronSource");
    scene.CreateGameObject("level");
    // UnloadAll marks the other root for destruction and passes over this one; the flush then
    // removes the marked object.
    scene.KeepAcrossLoads(kept);
    scene.UnloadAll();
    scene.FlushDestroys();
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(&scene.roots()[0]->gameObject(), &kept);
}

TEST_F(LifecycleTest, FindSkipsInactiveAndFindObjectsOfTypeSkipsDisabled) {
    GameObject& a = scene.CreateGameObject("twin");
    GameObject& b = scene.CreateGameObject("twin");
    a.SetActive(false);
    // The first twin is older but inactive, so the search must go on to the second.
    EXPECT_EQ(scene.Find("twin"), &b);

    Recorder& ra = b.AddComponent<Recorder>("x");
    Recorder& rb = b.AddComponent<Recorder>("y");
    // Switches off one component while its object stays active, so only the other recorder is
    // found.
    ra.SetEnabled(false);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), std::vector<Recorder*>{&rb});
}

TEST_F(LifecycleTest, DestroyInsideUpdateOfAnotherComponentIsSafe) {
    // Destroys another object from within the scene's update pass. The check on the reference
    // matters in the second frame, when the victim is already gone and must not be dereferenced.
    struct Killer : platform::Component {
        Ref<GameObject> victim;
        void Update() override {
            if (victim) gameObject().scene().Destroy(*victim);
        }
    };
    GameObject& killerObject = scene.CreateGameObject("killer");
    GameObject& victim = scene.CreateGameObject("victim");
    victim.AddComponent<Recorder>("v");
    killerObject.AddComponent<Killer>().victim = victim;
    engine.RunFixedFrames(2);
    // Over two frames the victim is destroyed exactly once, and only the killer's object is left.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "v.OnDestroy"), 1);
    EXPECT_EQ(scene.objectCount(), 1u);
}

// A level keeps effects switched off until they play (a win's confetti): their first activation
// queues their Start, and the queue keeps its room from one frame to the next instead of growing
// again.
TEST_F(LifecycleTest, StartingComponentsFirstActivatedLaterAllocatesNothing) {
    struct Quiet : platform::Component {
        int starts = 0;
        void Start() override { ++starts; }
    };
    // Objects are switched off before they get their component, so the first SetActive(true) both
    // wakes it and queues its Start.
    auto makeSwitchedOff = [&](int count) {
        std::vector<GameObject*> objects;
        for (int i = 0; i < count; ++i) {
            GameObject& go = scene.CreateGameObject("effect");
            go.SetActive(false);
            go.AddComponent<Quiet>();
            objects.push_back(&go);
        }
        return objects;
    };
    // Two groups of equal size: starting the first gives the queue room for eight, and starting
    // the second must manage with that room. Both lists are built before counting begins.
    const std::vector<GameObject*> first = makeSwitchedOff(8), later = makeSwitchedOff(8);
    engine.RunFixedFrames(1);
    for (GameObject* go : first) go->SetActive(true);
    engine.RunFixedFrames(1);
    // The count covers the activations as well as the frame that runs the Starts.
    const std::size_t before = AllocationCount();
    for (GameObject* go : later) go->SetActive(true);
    engine.RunFixedFrames(1);
    const std::size_t during = AllocationCount() - before;
    // Shows that the measured frame really did start each component once; otherwise a count of
    // zero would prove nothing.
    for (GameObject* go : later) EXPECT_EQ(go->GetComponent<Quiet>()->starts, 1);
    // Without a working allocation counter the difference says nothing, so it is checked only
    // where allocations are counted.
    if (kCountsAllocations) {
        EXPECT_EQ(during, 0u);
    }
}

}  // namespace
