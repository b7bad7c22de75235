#include "app/scenes.h"

#include <stdexcept>

#include "app/demo_scene.h"
#include "app/store_notice.h"
#include "flow/catalogue_check.h"
#include "flow/skin_catalogue_check.h"
#include "platform/render/render_check_scene.h"
#include "platform/resources/resources.h"

namespace ballroute {
namespace {

constexpr const char* kMainScene = "scene/main";

void BuildMainScene(platform::Engine& engine) {
    auto& resources = engine.system<platform::Resources>();
    // A catalogue fault (a missing level or theme, a level that cannot be played) stops the start,
    // naming the scene's entry and the file it wants, rather than play once it reaches that level.
    if (const auto faults = CheckLevelCatalogue(resources, kMainScene); !faults.empty()) throw faults.front();
    if (const auto faults = CheckSkinCatalogues(resources, kMainScene); !faults.empty()) throw faults.front();
    resources.Instantiate(kMainScene, engine.scene());
    ShowStoreNotice(engine);
}

}  // namespace

void BuildScene(platform::Engine& engine, const std::string& name) {
    if (name == "main") BuildMainScene(engine);
    else if (name == "demo") BuildDemoScene(engine.scene());
    else if (name == "render-check") platform::BuildRenderCheckScene(engine.scene());
    else throw std::invalid_argument("--scene: unknown scene '" + name + "' (main, demo, render-check)");
}

}  // namespace ballroute
