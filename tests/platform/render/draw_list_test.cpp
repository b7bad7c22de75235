// [DrawList] What the renderer draws and in which order, checked headless.
#include <gtest/gtest.h>

#include "allocation_count.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/mesh_renderer.h"

using namespace platform;

namespace {

// Each test gets a fresh engine and draw list. The sphere mesh is held here so that many renderers
// can point at the same one, which is what lets their draws be joined.
class DrawListTest : public ::testing::Test {
protected:
    MeshRenderer& Add(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                      const glm::vec3& position) {
        GameObject& object = engine.scene().CreateGameObject(name);
        object.transform().SetPosition(position);
        auto& r = object.AddComponent<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.sharedMaterial = std::move(material);
        return r;
    }
    // Names of the drawn objects, in drawing order, for a camera at the origin looking along +Z.
    std::vector<std::string> Order() {
        // Collect fills items() and SortFor then arranges order(), which holds indices into
        // items(), so the two calls must keep this sequence.
        list.Collect(engine.scene(), nullptr);
        list.SortFor({0, 0, 0}, {0, 0, 1});
        std::vector<std::string> names;
        // The name is read from the mesh and not from the GameObject, so a test that checks the
        // order has to name its meshes too.
        for (std::uint32_t i : list.order()) names.push_back(list.items()[i].mesh->name());
        return names;
    }
    Engine engine;
    DrawList list;
    std::shared_ptr<Mesh> sphere = Mesh::FromShape(SphereShape{}, "sphere");
};

}  // namespace

// The objects are added in a different order from the expected one, so insertion order cannot
// pass. Ball, mask and floor all lie at depth 5, which leaves the queue to separate them; the two
// glasses share a material, so depth decides and 9 is drawn before 2.
TEST_F(DrawListTest, QueuesOrderTheDrawAndTransparentGoesBackToFront) {
    auto glass = Material::Transparent({1, 1, 1, 0.5f});
    Add("near glass", Mesh::FromShape(BoxShape{}, "near glass"), glass, {0, 0, 2});
    Add("far glass", Mesh::FromShape(BoxShape{}, "far glass"), glass, {0, 0, 9});
    Add("floor", Mesh::FromShape(PlaneShape{}, "floor"), Material::Lit(), {0, 0, 5});
    auto early = Material::Lit();
    early->renderQueue = Material::kQueueBeforeGeometry;
    Add("ball", Mesh::FromShape(SphereShape{}, "ball"), early, {0, 0, 5});
    Add("mask", Mesh::FromShape(CylinderShape{}, "mask"), Material::DepthMask(), {0, 0, 5});
    EXPECT_EQ(Order(), (std::vector<std::string>{"ball", "mask", "floor", "far glass", "near glass"}));
}

TEST_F(DrawListTest, BallsWithTheirOwnColoursStillShareOneDraw) {
    auto shared = Material::Lit({1, 1, 1, 1}, "ball");
    std::vector<MeshRenderer*> balls;
    for (int i = 0; i < 5; ++i) balls.push_back(&Add("ball", sphere, shared, {float(i), 0, 5}));
    Add("box", Mesh::FromShape(BoxShape{}, "box"), shared, {0, 0, 3});
    // material() gives this ball its own copy, so the colour has to travel with the draw item for
    // the five balls to stay in one batch.
    balls[1]->material().SetColor("_BaseColor", {1, 0, 0, 1});
    balls[3]->material().SetColor("_Color", {0, 0, 1, 1});
    // Called to fill and sort the list; the names are not needed here.
    Order();
    const auto& items = list.items();
    const auto& order = list.order();
    int runs = 1;
    // Counts the breaks between neighbours in drawing order. Six items with one break make two
    // runs; a box sorted in among the balls would make three.
    for (std::size_t i = 1; i < order.size(); ++i)
        if (!DrawList::CanBatch(items[order[i - 1]], items[order[i]])) ++runs;
    EXPECT_EQ(runs, 2);  // the five balls, then the box
    int red = 0, blue = 0, white = 0;
    for (const DrawItem& item : items) {
        // The box uses the same white material and would raise the white count to 4.
        if (item.mesh != sphere.get()) continue;
        red += item.color == glm::vec4(1, 0, 0, 1);
        blue += item.color == glm::vec4(0, 0, 1, 1);
        white += item.color == glm::vec4(1);
    }
    EXPECT_EQ(red, 1);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(white, 3);
}

TEST_F(DrawListTest, InactiveAndDisabledRenderersAreLeftOut) {
    Add("shown", sphere, Material::Lit(), {0, 0, 5});
    Add("hidden", sphere, Material::Lit(), {0, 0, 5}).gameObject().SetActive(false);
    Add("disabled", sphere, Material::Lit(), {0, 0, 5}).SetEnabled(false);
    GameObject& parent = engine.scene().CreateGameObject("parent");
    // The child is active itself and must drop out because its parent is switched off, so one of
    // the four renderers is left.
    Add("child", sphere, Material::Lit(), {0, 0, 5}).transform().SetParent(&parent.transform());
    parent.SetActive(false);
    list.Collect(engine.scene(), nullptr);
    EXPECT_EQ(list.items().size(), 1u);
}

TEST(MeshRenderer, OwnMaterialIsCopiedOnFirstUseAndNeverShared) {
    Engine engine;
    auto shared = Material::Lit({0.5f, 0.5f, 0.5f, 1.0f});
    shared->renderQueue = Material::kQueueBeforeGeometry;
    auto& a = engine.scene().CreateGameObject("a").AddComponent<MeshRenderer>();
    auto& b = engine.scene().CreateGameObject("b").AddComponent<MeshRenderer>();
    a.sharedMaterial = shared;
    b.sharedMaterial = shared;
    EXPECT_FALSE(a.hasOwnMaterial());
    a.material().SetColor("_BaseColor", {1, 0, 0, 1});
    EXPECT_TRUE(a.hasOwnMaterial());
    EXPECT_EQ(a.material().renderQueue, Material::kQueueBeforeGeometry);  // copied, not reset
    // Painting a's copy red must leave the shared material, which b still uses, at its old grey.
    EXPECT_EQ(b.sharedMaterial->GetColor("_Color"), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(shared->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // The same instance on later calls; a new assignment starts sharing again.
    Material* own = &a.material();
    EXPECT_EQ(&a.material(), own);
    // Assigning the shared material again must not make material() hand out the shared object
    // itself: the next call still returns a separate one.
    a.sharedMaterial = shared;
    EXPECT_NE(&a.material(), shared.get());
    // _Color and _BaseColor are one colour; _ZWrite reads back; unknown names do nothing.
    Material& m = b.material();
    m.SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(m.GetColor("_BaseColor"), glm::vec4(0, 1, 0, 1));
    m.SetInt("_ZWrite", 0);
    EXPECT_EQ(m.GetInt("_ZWrite"), 0);
    m.SetColor("_EmissionColor", {1, 1, 1, 1});
    EXPECT_FALSE(m.HasProperty("_EmissionColor"));
    EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(0.0f));
}

TEST_F(DrawListTest, ASteadySceneCollectsAndSortsWithoutAllocating) {
    // Without the counting operators the count stays at zero and the test would pass without
    // checking anything.
    if (!kCountsAllocations) GTEST_SKIP() << "allocations are not counted in this build";
    auto shared = Material::Lit();
    // Calling material() here makes the sixty own copies before counting starts. Ball 23 lands at
    // x 3, z 2.
    for (int i = 0; i < 60; ++i) Add("ball", sphere, shared, {float(i % 10), 0, float(i / 10)}).material();
    Add("glass", Mesh::FromShape(BoxShape{}, "glass"), Material::Transparent({1, 1, 1, 0.5f}), {0, 0, 4});
    engine.scene().CreateGameObject("Camera").AddComponent<Camera>();
    Transform& moving = engine.scene().Find("ball")->transform();
    Order();  // the first frame grows the buffers
    const std::size_t before = AllocationCount();
    for (int frame = 0; frame < 3; ++frame) {
        // Moving a ball each frame makes the list deal with changed positions instead of repeating
        // an identical frame.
        moving.SetPosition({0.0f, 0.1f * frame, 0.0f});
        list.Collect(engine.scene(), nullptr);
        list.SortFor({0, 0, -5}, {0, 0, 1});
    }
    // Taken before the assertion, so that anything the test framework allocates is not counted.
    const std::size_t during = AllocationCount() - before;
    EXPECT_EQ(during, 0u);
}
