/*
 * Answers questions about the scene, mostly by walking its transform tree depth first with an
 * explicit stack. Roots and children are pushed in reverse, so the first one lies on top and is
 * taken first. VisitActive feeds the two lists of what is shown, while FindAnyObject has its own
 * walk because it must also see inactive objects. ScreenPointOf turns an object, however it was
 * found, into a screen position.
 */
#include "app/driver/driver_scene_query.h"

#include "platform/canvas/button.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace ballroute {
namespace {

template <class Visit>
void VisitActive(const platform::Scene& scene, Visit&& visit) {
    std::vector<platform::Transform*> stack(scene.roots().rbegin(), scene.roots().rend());
    while (!stack.empty()) {
        platform::Transform* t = stack.back();
        stack.pop_back();
        // Skipping before the children are pushed leaves out the whole branch below an inactive
        // object.
        if (!t->gameObject().activeInHierarchy()) continue;
        visit(t->gameObject());
        stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
}

// A start position of 0 lets rfind match only at the beginning: "panelShop" passes, "shopPanel"
// does not.
bool IsPanelName(const std::string& name) { return name.rfind("panel", 0) == 0; }

}  // namespace

platform::GameObject* FindAnyObject(const platform::Scene& scene, std::string_view name) {
    std::vector<platform::Transform*> stack(scene.roots().rbegin(), scene.roots().rend());
    while (!stack.empty()) {
        platform::Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().name() == name) return &t->gameObject();
        stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
    return nullptr;
}

std::optional<glm::vec2> ScreenPointOf(platform::Engine& engine, platform::GameObject& object) {
    const platform::Screen& screen = platform::Screen::Of(engine);
    const glm::vec2 size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    if (auto* rect = object.GetComponent<platform::RectTransform>()) {
        const auto corners = rect->GetScreenCorners();
        // Corners 0 and 2 are used as opposite corners, so their mean is the centre. With x from
        // 100 to 300 on a screen 400 wide, the result is 0.5.
        return (corners[0] + corners[2]) * 0.5f / size;
    }
    auto* camera = engine.scene().FindObjectOfType<platform::Camera>();
    // Without a camera a scene object has no screen position; interface elements have returned
    // above and need none.
    if (!camera) return std::nullopt;
    const glm::vec3 p = camera->WorldToScreenPoint(object.transform().position());
    if (p.z < 0.0f) return std::nullopt;  // behind the camera
    return glm::vec2(p.x, p.y) / size;
}

std::vector<std::string> ShownInterfaceNames(const platform::Scene& scene) {
    std::vector<std::string> names;
    VisitActive(scene, [&](platform::GameObject& object) {
        if (!object.GetComponent<platform::RectTransform>()) return;
        // One test for both cases, so a panel that is also a button is listed once.
        if (IsPanelName(object.name()) || object.GetComponent<platform::Button>()) names.push_back(object.name());
    });
    return names;
}

std::vector<std::pair<std::string, std::string>> ShownTexts(const platform::Scene& scene) {
    std::vector<std::pair<std::string, std::string>> texts;
    VisitActive(scene, [&](platform::GameObject& object) {
        // The walk checks only the object; a text component can be switched off on an object that
        // is itself active.
        if (auto* text = object.GetComponent<platform::Text>(); text && text->isActiveAndEnabled())
            texts.emplace_back(object.name(), text->text);
    });
    return texts;
}

}  // namespace ballroute
