/*
 * When a settings store is installed but does not persist, a full-screen canvas with one line of
 * red text is built in the engine's scene. The text's strip is a child of the canvas object, so
 * its anchors are fractions of the screen.
 */
#include "app/store_notice.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/settings_store.h"

namespace ballroute {
namespace {

// Above the loading screen and every panel, in a strip along the top that no control uses.
constexpr int kSortingOrder = 20;
constexpr float kStripHeight = 56.0f;
constexpr float kFontSize = 28.0f;
constexpr glm::vec4 kColor{0.78f, 0.16f, 0.16f, 1.0f};

}  // namespace

void ShowStoreNotice(platform::Engine& engine) {
    const auto* store = engine.FindSystem<platform::SettingsStore>();
    // With no store installed nothing is shown either.
    if (!store || store->persistent()) return;
    platform::Scene& scene = engine.scene();

    platform::GameObject& canvas = scene.CreateGameObject("storeNoticeCanvas");
    canvas.AddComponent<platform::Canvas>().sortingOrder = kSortingOrder;
    auto& screen = canvas.AddComponent<platform::RectTransform>();
    screen.SetAnchorMin({0.0f, 0.0f});
    screen.SetAnchorMax({1.0f, 1.0f});

    platform::GameObject& notice = scene.CreateGameObject("storeNotice", &canvas.transform());
    auto& strip = notice.AddComponent<platform::RectTransform>();
    // Both anchors sit on the top edge, so the height comes from the size delta alone, while the
    // width is the parent's less 40: 960 on a parent 1000 wide. The pivot is at the strip's top,
    // so the offset leaves a gap of 8 above it.
    strip.SetAnchorMin({0.0f, 1.0f});
    strip.SetAnchorMax({1.0f, 1.0f});
    strip.SetPivot({0.5f, 1.0f});
    strip.SetSizeDelta({-40.0f, kStripHeight});
    strip.SetAnchoredPosition({0.0f, -8.0f});
    auto& text = notice.AddComponent<platform::Text>();
    text.text = store->readOnly() ? "Your progress file cannot be written: progress will not be saved."
                                  : "No progress file can be opened: progress will not be saved.";
    text.fontSize = kFontSize;
    text.alignment = platform::TextAnchor::UpperCenter;
    text.color = kColor;
    // Pointer hits go past the text.
    text.raycastTarget = false;
}

}  // namespace ballroute
