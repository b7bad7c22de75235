/*
 * Builds a fixed set of objects and returns the camera along with world points and colours that
 * drawn pixels can be compared with. Most probe points are worked out from the same numbers that
 * place the objects, so moving or resizing an object means checking its probe too. The hole
 * depends on draw order and depth: its contents are drawn first, then the mask, then the floor.
 * AddMesh does the repeated work of creating an object with a mesh and a material.
 */
#include "platform/render/render_check_scene.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace platform {

namespace {

// Returns the renderer so that the caller can go on adjusting it. The material is shared, not
// copied, here: both balls are given the same one and then take their own colours through
// material().
MeshRenderer& AddMesh(Scene& scene, const char* name, const MeshShape& shape, std::shared_ptr<Material> material,
                      const glm::vec3& position) {
    GameObject& object = scene.CreateGameObject(name);
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = Mesh::FromShape(shape, name);
    renderer.sharedMaterial = std::move(material);
    return renderer;
}

}  // namespace

RenderCheckScene BuildRenderCheckScene(Scene& scene) {
    RenderCheckScene s;
    s.boxColor = {0.90f, 0.22f, 0.20f, 1.0f};
    s.ballColor = {0.16f, 0.45f, 0.95f, 1.0f};
    s.floorColor = {0.55f, 0.80f, 0.45f, 1.0f};
    s.holeBallColor = {1.0f, 0.80f, 0.10f, 1.0f};
    s.textColor = {1.0f, 1.0f, 1.0f, 1.0f};

    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.transform().SetPosition({0.0f, 11.0f, -8.5f});
    cameraObject.transform().LookAt({0.0f, 0.0f, 0.6f});
    s.camera = &cameraObject.AddComponent<Camera>();
    s.camera->fieldOfView = 50.0f;

    GameObject& lightObject = scene.CreateGameObject("Sun");
    lightObject.transform().SetEulerAngles({48.0f, -30.0f, 0.0f});
    lightObject.AddComponent<DirectionalLight>();

    // The hole: a pit under the floor (walls, bottom), a rim, and a depth mask over the opening.
    const glm::vec3 hole{1.2f, 0.0f, -2.2f};
    const float holeRadius = 0.75f;
    s.holeCenter = hole;
    auto rimMaterial = Material::Lit({0.92f, 0.92f, 0.95f, 1.0f}, "Rim");
    // The pit has to be in the picture before the mask writes depth at floor level, since whatever
    // lies below the mask fails the depth test from then on.
    rimMaterial->renderQueue = Material::kQueueBeforeGeometry;
    AddMesh(scene, "HoleWall", TubeShape{holeRadius, holeRadius + 0.05f, 1.2f, 360.0f, 48}, rimMaterial,
            hole + glm::vec3(0.0f, -0.6f, 0.0f));
    AddMesh(scene, "HoleRim", TorusShape{holeRadius + 0.03f, 0.07f, 0.0f, 360.0f, 48, 12}, rimMaterial, hole);
    auto pitMaterial = Material::Lit({0.20f, 0.22f, 0.28f, 1.0f}, "Pit");
    pitMaterial->renderQueue = Material::kQueueBeforeGeometry;
    // 0.1 high around y = -1.2, so its upper face is at -1.15, the height the ball rests on.
    AddMesh(scene, "HoleBottom", CylinderShape{holeRadius, 0.1f, 48}, pitMaterial, hole + glm::vec3(0.0f, -1.2f, 0.0f));
    // 0.002 high, so its top is at y = 0.001, just above the floor plane: seen from above, the
    // floor drawn later fails the depth test over the opening.
    auto mask = AddMesh(scene, "DepthMask", CylinderShape{holeRadius, 0.002f, 48}, Material::DepthMask("DepthMask"), hole)
                    .sharedMaterial;
    // The game turns _ZWrite off on hole masks; the mask must cut regardless.
    mask->SetInt("_ZWrite", 0);

    auto ballMaterial = Material::Lit(glm::vec4(1.0f), "Ball");
    ballMaterial->renderQueue = Material::kQueueBeforeGeometry;
    ballMaterial->smoothness = 0.7f;
    const float ballRadius = 0.4f;
    s.ballRadius = ballRadius;
    // -1.15 + 2 * 0.4 = -0.35, still below the floor.
    s.holeBallTop = hole + glm::vec3(-0.15f, -1.15f + 2.0f * ballRadius, 0.1f);
    AddMesh(scene, "HoleBall", SphereShape{ballRadius, 32, 20}, ballMaterial,
            hole + glm::vec3(-0.15f, -1.15f + ballRadius, 0.1f))
        .material()
        .SetColor("_BaseColor", s.holeBallColor);
    s.ballCenter = {1.4f, ballRadius, 1.2f};
    AddMesh(scene, "Ball", SphereShape{ballRadius, 32, 20}, ballMaterial, s.ballCenter)
        .material()
        .SetColor("_BaseColor", s.ballColor);

    auto& floor = AddMesh(scene, "Floor", PlaneShape{{12.0f, 24.0f}}, Material::Lit(s.floorColor, "Floor"), {0, 0, 0});
    // The mask cuts the floor from the view, not from the shadow map, so a casting floor would put
    // the whole pit in shade.
    floor.castShadows = false;
    s.floorPoint = {-2.6f, 0.0f, -3.8f};

    auto& box = AddMesh(scene, "Box", BoxShape{{1.4f, 1.0f, 1.4f}}, Material::Lit(s.boxColor, "Box"), {-1.5f, 0.5f, 0.6f});
    box.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    s.boxTop = {-1.5f, 1.0f, 0.6f};
    // The light runs down towards -X and +Z, so the shadow of the box's top centre falls near
    // (-1.95, 0, 1.38). This point is close to that and outside the box's footprint.
    s.shadowPoint = {-2.15f, 0.0f, 1.45f};

    GameObject& label = scene.CreateGameObject("Label");
    // Raised by 0.01 so that the text doesn't fight the floor for the same depth.
    label.transform().SetPosition({0.0f, 0.01f, 3.6f});
    label.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // lying on the floor, read from above
    auto& text = label.AddComponent<TextMesh>();
    text.text = "BALLROUTE";
    text.bold = true;
    text.characterSize = 0.9f;
    text.color = s.textColor;
    s.textCenter = label.transform().position();

    GameObject& star = scene.CreateGameObject("Star");
    star.transform().SetPosition({2.6f, 0.01f, -0.6f});
    star.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& sprite = star.AddComponent<SpriteRenderer>();
    sprite.sprite = "star";
    sprite.color = {1.0f, 0.85f, 0.2f, 1.0f};

    AddMesh(scene, "Wedge", WedgeShape{{1.2f, 0.6f, 1.6f}}, Material::Lit({0.95f, 0.62f, 0.25f, 1.0f}, "Wedge"),
            {-1.7f, 0.3f, -2.0f});
    return s;
}

}  // namespace platform
