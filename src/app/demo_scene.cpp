#include "app/demo_scene.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute {

namespace {

using namespace platform;

// Rolls its object round an oval on the floor, turning it as a rolling ball turns.
class DemoRoll final : public Component {
public:
    float radius = 0.3f;
    void Update() override {
        const float t = static_cast<float>(engine().clock().time()) * 0.6f;
        const glm::vec3 next{2.2f * std::sin(t), radius, 0.8f + 3.2f * std::cos(t)};
        const glm::vec3 step = next - transform().position();
        const float distance = glm::length(step);
        if (distance > 1e-6f) {
            const glm::vec3 axis = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), step));
            transform().Rotate(axis, glm::degrees(distance / radius), Space::World);
        }
        transform().SetPosition(next);
    }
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
    Add(scene, "Floor", PlaneShape{{7.0f, 11.0f}}, floorMaterial, {0.0f, 0.0f, 1.0f}).castShadows = false;
    Add(scene, "WallLeft", BoxShape{{0.3f, 0.6f, 11.0f}}, wallMaterial, {-3.65f, 0.3f, 1.0f});
    Add(scene, "WallRight", BoxShape{{0.3f, 0.6f, 11.0f}}, wallMaterial, {3.65f, 0.3f, 1.0f});
    Add(scene, "WallNear", BoxShape{{7.6f, 0.6f, 0.3f}}, wallMaterial, {0.0f, 0.3f, -4.65f});
    Add(scene, "WallFar", BoxShape{{7.6f, 0.6f, 0.3f}}, wallMaterial, {0.0f, 0.3f, 6.65f});
    Add(scene, "Block", BoxShape{{1.6f, 0.6f, 0.3f}}, wallMaterial, {0.0f, 0.3f, 0.8f}, {0.0f, 35.0f, 0.0f});
    Add(scene, "Ramp", WedgeShape{{1.4f, 0.5f, 1.4f}}, wallMaterial, {-2.4f, 0.25f, 5.0f});
    Add(scene, "Pipe", TorusShape{1.0f, 0.22f, 0.16f, 180.0f, 32, 16}, wallMaterial, {2.0f, 0.22f, -2.6f},
        {0.0f, 90.0f, 0.0f});

    // A hole near the bottom: rim and walls before the mask, the mask before the floor.
    auto rimMaterial = Material::Lit({0.95f, 0.95f, 0.97f, 1.0f}, "Rim");
    rimMaterial->renderQueue = Material::kQueueBeforeGeometry;
    const glm::vec3 hole{-1.6f, 0.0f, -2.6f};
    Add(scene, "HoleWall", TubeShape{0.6f, 0.64f, 1.0f, 360.0f, 40}, rimMaterial, hole + glm::vec3(0.0f, -0.5f, 0.0f));
    Add(scene, "HoleRim", TorusShape{0.62f, 0.06f, 0.0f, 360.0f, 40, 10}, rimMaterial, hole);
    auto pitMaterial = Material::Lit({0.22f, 0.24f, 0.30f, 1.0f}, "Pit");
    pitMaterial->renderQueue = Material::kQueueBeforeGeometry;
    Add(scene, "HoleBottom", CylinderShape{0.6f, 0.05f, 40}, pitMaterial, hole + glm::vec3(0.0f, -1.0f, 0.0f));
    Add(scene, "HoleMask", CylinderShape{0.6f, 0.002f, 40}, Material::DepthMask("HoleMask"), hole);

    auto ballMaterial = Material::Lit(glm::vec4(1.0f), "Ball");
    ballMaterial->renderQueue = Material::kQueueBeforeGeometry;
    ballMaterial->smoothness = 0.7f;
    auto& ball = Add(scene, "Ball", SphereShape{0.3f, 32, 20}, ballMaterial, {0.0f, 0.3f, 4.0f});
    ball.material().SetColor("_BaseColor", {0.93f, 0.20f, 0.35f, 1.0f});
    ball.gameObject().AddComponent<DemoRoll>();
}

}  // namespace ballroute
