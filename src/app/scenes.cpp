#include "app/scenes.h"

#include <stdexcept>

#include "app/demo_scene.h"
#include "app/store_notice.h"
#include "platform/render/render_check_scene.h"
#include "platform/resources/resources.h"

namespace ballroute {

void BuildScene(platform::Engine& engine, const std::string& name) {
    if (name == "main") {
        engine.system<platform::Resources>().Instantiate("scene/main", engine.scene());
        ShowStoreNotice(engine);
    } else if (name == "demo") BuildDemoScene(engine.scene());
    else if (name == "render-check") platform::BuildRenderCheckScene(engine.scene());
    else throw std::invalid_argument("--scene: unknown scene '" + name + "' (main, demo, render-check)");
}

}  // namespace ballroute
