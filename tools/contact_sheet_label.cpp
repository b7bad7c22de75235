/*
 * Builds a caption strip in the engine's own scene, so the game's renderer draws it into the same
 * frame as the level. The constructor makes a canvas, a shaded banner and a text line once;
 * SetText then only swaps the string, so a frame must run before the new caption shows in a
 * picture.
 */
#include "tools/contact_sheet_label.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace ballroute {
namespace {

// Above every canvas of the game, panels and overlays included.
constexpr int kSortingOrder = 10000;
// Canvas units of the 1080-wide reference layout.
constexpr float kBannerHeight = 140.0f;
constexpr float kTextMargin = 24.0f;
constexpr float kFontSize = 36.0f;

platform::RectTransform& Stretch(platform::GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                 glm::vec2 sizeDelta) {
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta(sizeDelta);
    return rect;
}

}  // namespace

ContactSheetLabel::ContactSheetLabel(platform::Engine& engine) {
    platform::Scene& scene = engine.scene();
    platform::GameObject& root = scene.CreateGameObject("ContactSheetLabel");
    root.AddComponent<platform::Canvas>().sortingOrder = kSortingOrder;
    Stretch(root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});

    platform::GameObject& banner = scene.CreateGameObject("Banner", &root.transform());
    // Anchored to the whole bottom edge, so the width follows the canvas; the pivot at the bottom
    // makes the height extend upward from there.
    platform::RectTransform& bannerRect = Stretch(banner, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kBannerHeight});
    bannerRect.SetPivot({0.5f, 0.0f});
    bannerRect.SetAnchoredPosition({0.0f, 0.0f});
    auto& shade = banner.AddComponent<platform::Image>();
    shade.color = {0.0f, 0.0f, 0.0f, 0.75f};
    shade.raycastTarget = false;

    platform::GameObject& line = scene.CreateGameObject("Text", &banner.transform());
    // A negative width delta insets the stretched line: -48 leaves 24 units free on each side.
    Stretch(line, {0.0f, 0.0f}, {1.0f, 1.0f}, {-2.0f * kTextMargin, 0.0f});
    auto& text = line.AddComponent<platform::Text>();
    text.fontSize = kFontSize;
    text.alignment = platform::TextAnchor::MiddleLeft;
    // Captions can carry error messages, whose characters must show as written and not be read as
    // markup.
    text.richText = false;
    text.raycastTarget = false;
    // Points at a component held by the scene, so SetText must not be called once the scene is
    // gone.
    text_ = &text;
}

void ContactSheetLabel::SetText(const std::string& text) {
    if (text_) text_->text = text;
}

}  // namespace ballroute
