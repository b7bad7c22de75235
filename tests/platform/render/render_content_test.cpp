// [RenderContent] Render components and assets read from content files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_content.h"
#include "platform/render/text_mesh.h"
#include "platform/resources/content_error.h"
#include "platform/resources/resources.h"

using namespace platform;

namespace {

// Gives each test a content folder of its own under the system's temporary directory and an engine
// whose scene receives the objects. A test writes its JSON files first, then calls Load, which
// builds a Resources on that folder and registers the render types with it, and then instantiates
// a template and inspects the components. The folder is deleted when the test ends.
class RenderContentTest : public ::testing::Test {
protected:
    RenderContentTest() {
        dir = std::filesystem::temp_directory_path() /
              ("render_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reaches the destructor, so files left under the same name
        // are cleared first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "assets");
    }
    ~RenderContentTest() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // runs. Folders are not created here; only assets exists beforehand.
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
    // Each call replaces the previous Resources, which is why a test that compares shared assets
    // calls it once and then uses the resources member.
    Resources& Load() {
        resources = std::make_unique<Resources>(dir);
        RegisterRenderContent(resources->components(), resources->assets());
        return *resources;
    }

    std::filesystem::path dir;
    std::unique_ptr<Resources> resources;
    // Declared after resources, so it is destroyed first, and the scene goes before the catalogue
    // its objects were made from.
    Engine engine;
};

}  // namespace

TEST_F(RenderContentTest, TemplatesNameMaterialsAndShapedMeshes) {
    Write("assets/render.json", R"({
        "materials": {"Rim": {"shading": "Unlit", "color": [0.1, 0.2, 0.3, 1], "renderQueue": 1998}},
        "meshes": {"Bend": {"shape": "torus", "majorRadius": 2, "arcDegrees": 90}}
    })");
    Write("hole.json", R"({"components": [
        {"type": "MeshRenderer", "mesh": "Bend", "sharedMaterial": "Rim", "castShadows": false},
        {"type": "TextMesh", "text": "+3", "anchor": "LowerLeft"},
        {"type": "Camera", "fieldOfView": 40, "clearFlags": "DepthOnly"}
    ]})");
    GameObject& hole = Load().Instantiate("hole", engine.scene());
    auto* renderer = hole.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->mesh && renderer->mesh->shape());
    // std::get throws if the shape was read as another type, which fails the test.
    const auto& torus = std::get<TorusShape>(*renderer->mesh->shape());
    EXPECT_EQ(torus.majorRadius, 2.0f);
    EXPECT_EQ(torus.arcDegrees, 90.0f);
    EXPECT_EQ(renderer->sharedMaterial->shading, ShadingModel::Unlit);
    EXPECT_EQ(renderer->sharedMaterial->renderQueue, 1998);
    EXPECT_FALSE(renderer->castShadows);
    EXPECT_EQ(hole.GetComponent<TextMesh>()->anchor, TextAnchor::LowerLeft);
    EXPECT_EQ(hole.GetComponent<Camera>()->clearFlags, CameraClear::DepthOnly);
    // Two copies share the catalogue's material until one of them asks for its own.
    GameObject& second = resources->Instantiate("hole", engine.scene());
    EXPECT_EQ(second.GetComponent<MeshRenderer>()->sharedMaterial, renderer->sharedMaterial);
    second.GetComponent<MeshRenderer>()->material().SetColor("_Color", {1, 0, 0, 1});
    // The catalogue's colour must survive the red written through the second copy's material().
    EXPECT_EQ(renderer->sharedMaterial->color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST_F(RenderContentTest, AnUnknownShapeIsAContentError) {
    Write("assets/render.json", R"({"meshes": {"Teapot": {"shape": "teapot"}}})");
    Write("thing.json", R"({"components": [{"type": "MeshRenderer", "mesh": "Teapot"}]})");
    // Load is inside the try as well, so the test does not depend on which of the two calls
    // reports the shape.
    try {
        Load().Instantiate("thing", engine.scene());
        FAIL() << "no error";
    } catch (const ContentError& e) {
        // The error must name the file that holds the bad shape, not thing.json, which only refers
        // to it.
        EXPECT_EQ(e.file(), "assets/render.json");
        EXPECT_NE(std::string(e.what()).find("teapot"), std::string::npos) << e.what();
    }
}
