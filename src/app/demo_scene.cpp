/*
 * Fills a scene from code alone, with meshes generated from shapes. BuildDemoScene passes each
 * visible piece through Add, which returns the renderer so that the caller can go on to its
 * collider, layer and shadow setting. The floor and the ball have their size written once for the
 * mesh and once for the collider, so the two must be changed together. Once the engine runs,
 * DemoKick finds the Rigidbody on its own object and pushes it.
 */
#include "app/demo_scene.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute {

namespace {

using namespace platform;

// Every few seconds gives the ball a push in a random direction, so that it keeps rolling
// about the tray.
class DemoKick final : public Component {
public:
    float interval = 2.5f;
    float strength = 4.0f;
    void Start() override { Kick(); }
    void Update() override {
        if (engine().clock().time() >= nextKick_) Kick();
    }

private:
    void Kick() {
        // Counted from now rather than from the missed moment, so a long stall leads to one kick,
        // not a burst. It is set before the body is looked up, so an object without a Rigidbody
        // waits a whole interval too.
        nextKick_ = engine().clock().time() + interval;
        if (auto* body = gameObject().GetComponent<Rigidbody>()) {
            const float angle = engine().random().Range(0.0f, glm::two_pi<float>());
            body->AddForce(glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * strength, ForceMode::VelocityChange);
        }
    }
    double nextKick_ = 0.0;
};

MeshRenderer& Add(Scene& scene, const char* name, const MeshShape& shape, const std::shared_ptr<Material>& material,
                  const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f)) {
    GameObject& object = scene.CreateGameObject(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = Mesh::FromShape(shape, name);
    renderer.sharedMaterial = material;
    return renderer;
}

// A static collider with the mesh's own triangles.
void AddMeshCollider(MeshRenderer& renderer) {
    const MeshData& data = renderer.mesh->data();
    std::vector<glm::vec3> points;
    // One point for each vertex in the same order, duplicates included, because the indices go to
    // the collider unchanged and must still address the right points.
    for (const Vertex& v : data.vertices) points.push_back(v.position);
    renderer.gameObject().SetLayer(kLayerLevel);
    renderer.gameObject().AddComponent<MeshCollider>().SetMesh(std::move(points), data.indices);
}

void AddBoxCollider(MeshRenderer& renderer, const glm::vec3& size) {
    renderer.gameObject().SetLayer(kLayerLevel);
    renderer.gameObject().AddComponent<BoxCollider>().SetSize(size);
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0.0f, 13.0f, -8.0f});
    cameraObject.transform().LookAt({0.0f, 0.0f, 1.2f});
    cameraObject.AddComponent<Camera>().fieldOfView = 52.0f;
    scene.CreateGameObject("Sun").AddComponent<DirectionalLight>();
    scene.Find("Sun")->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});

    auto floorMaterial = Material::Lit({0.98f, 0.80f, 0.55f, 1.0f}, "Floor");
    auto wallMaterial = Material::Lit({0.36f, 0.42f, 0.85f, 1.0f}, "Walls");
    auto& floor = Add(scene, "Floor", PlaneShape{{7.0f, 11.0f}}, floorMaterial, {0.0f, 0.0f, 1.0f});
    floor.castShadows = false;
    floor.gameObject().SetLayer(kLayerFloor);
    // The plane has no thickness, so the collider is a slab 0.2 thick with its centre at -0.1,
    // which puts its top at y = 0, level with the drawn floor.
    floor.gameObject().AddComponent<BoxCollider>().SetSize({7.0f, 0.2f, 11.0f});
    floor.gameObject().GetComponent<BoxCollider>()->SetCenter({0.0f, -0.1f, 0.0f});
    struct Wall {
        const char* name;
        glm::vec3 size, position, euler;
    };
    // The floor ends at x = 3.5, and a side wall centred at 3.65 with a thickness of 0.3 starts
    // exactly there. The end walls are 7.6 long, the floor's 7 plus two thicknesses, so they close
    // the corners.
    const Wall walls[] = {
        {"WallLeft", {0.3f, 0.6f, 11.0f}, {-3.65f, 0.3f, 1.0f}, {}},
        {"WallRight", {0.3f, 0.6f, 11.0f}, {3.65f, 0.3f, 1.0f}, {}},
        {"WallNear", {7.6f, 0.6f, 0.3f}, {0.0f, 0.3f, -4.65f}, {}},
        {"WallFar", {7.6f, 0.6f, 0.3f}, {0.0f, 0.3f, 6.65f}, {}},
        {"Block", {1.6f, 0.6f, 0.3f}, {0.0f, 0.3f, 0.8f}, {0.0f, 35.0f, 0.0f}},
    };
    for (const Wall& w : walls) AddBoxCollider(Add(scene, w.name, BoxShape{w.size}, wallMaterial, w.position, w.euler), w.size);
    AddMeshCollider(Add(scene, "Ramp", WedgeShape{{1.4f, 0.5f, 1.4f}}, wallMaterial, {-2.4f, 0.25f, 5.0f}));
    AddMeshCollider(Add(scene, "Pipe", TorusShape{1.0f, 0.22f, 0.16f, 180.0f, 32, 16}, wallMaterial,
                        {2.0f, 0.22f, -2.6f}, {0.0f, 90.0f, 0.0f}));

    // A hole near the bottom: rim and walls before the mask, the mask before the floor.
    auto rimMaterial = Material::Lit({0.95f, 0.95f, 0.97f, 1.0f}, "Rim");
    rimMaterial->renderQueue = Material::kQueueBeforeGeometry;
    const glm::vec3 hole{-1.6f, 0.0f, -2.6f};
    // A wall 1 high centred at -0.5 runs from the floor down to y = -1, where the bottom lies. The
    // hole's pieces get no collider and the floor's slab is unbroken here, so the ball rolls
    // across.
    Add(scene, "HoleWall", TubeShape{0.6f, 0.64f, 1.0f, 360.0f, 40}, rimMaterial, hole + glm::vec3(0.0f, -0.5f, 0.0f));
    Add(scene, "HoleRim", TorusShape{0.62f, 0.06f, 0.0f, 360.0f, 40, 10}, rimMaterial, hole);
    auto pitMaterial = Material::Lit({0.22f, 0.24f, 0.30f, 1.0f}, "Pit");
    pitMaterial->renderQueue = Material::kQueueBeforeGeometry;
    Add(scene, "HoleBottom", CylinderShape{0.6f, 0.05f, 40}, pitMaterial, hole + glm::vec3(0.0f, -1.0f, 0.0f));
    // The mask lies at floor height and writes depth without colour, so the floor, drawn later,
    // fails the depth test inside the circle and the pit already drawn stays visible.
    Add(scene, "HoleMask", CylinderShape{0.6f, 0.002f, 40}, Material::DepthMask("HoleMask"), hole);

    auto ballMaterial = Material::Lit(glm::vec4(1.0f), "Ball");
    // The ball is drawn ahead of the mask as well, or the mask would cut away any part of it below
    // floor height.
    ballMaterial->renderQueue = Material::kQueueBeforeGeometry;
    ballMaterial->smoothness = 0.7f;
    auto& ball = Add(scene, "Ball", SphereShape{0.3f, 32, 20}, ballMaterial, {0.0f, 0.3f, 4.0f});
    ball.material().SetColor("_BaseColor", {0.93f, 0.20f, 0.35f, 1.0f});
    ball.gameObject().SetLayer(kLayerBall);
    ball.gameObject().SetTag("Ball");
    ball.gameObject().AddComponent<SphereCollider>().SetRadius(0.3f);
    ball.gameObject().AddComponent<Rigidbody>();
    ball.gameObject().AddComponent<DemoKick>();
}

}  // namespace ballroute
