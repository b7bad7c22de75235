/*
 * Builds overlay pieces as game objects: a root canvas, then elements stretched over part of their
 * parent. Images and texts get their object and placement from AddElement. A button is an image
 * with a Button component on the same object and a text as its child.
 */
#include "platform/services/overlay_elements.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"

namespace platform {

namespace {

GameObject& AddElement(GameObject& parent, std::string name, const OverlayRect& rect) {
    GameObject& object = parent.scene().CreateGameObject(std::move(name), &parent.transform());
    RectTransform& rt = object.AddComponent<RectTransform>();
    rt.SetAnchorMin(rect.min);
    rt.SetAnchorMax(rect.max);
    // With no extra size the element spans exactly its anchors: 0.1 to 0.9 across a parent 1000
    // wide makes it 800 wide, and it follows the parent when that is resized.
    rt.SetSizeDelta(glm::vec2(0.0f));
    return object;
}

}  // namespace

GameObject& MakeOverlayCanvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject& root = scene.CreateGameObject(std::move(name));
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    scene.KeepAcrossLoads(root);
    return root;
}

Image& AddOverlayImage(GameObject& parent, std::string name, const OverlayRect& rect, const glm::vec4& color) {
    Image& image = AddElement(parent, std::move(name), rect).AddComponent<Image>();
    image.color = color;
    return image;
}

Text& AddOverlayText(GameObject& parent, std::string name, const OverlayRect& rect, std::string text,
                     float fontSize, TextAnchor alignment) {
    Text& label = AddElement(parent, std::move(name), rect).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

Button& AddOverlayButton(GameObject& parent, std::string name, const OverlayRect& rect, std::string label,
                         std::string onClick) {
    // The name goes to the object that also holds the Button, so looking the button up by object
    // name finds it.
    Image& face = AddOverlayImage(parent, std::move(name), rect, glm::vec4(0.2f, 0.45f, 0.85f, 1.0f));
    GameObject& object = face.gameObject();
    Button& button = object.AddComponent<Button>();
    button.onClick = std::move(onClick);
    // The empty rect takes OverlayRect's defaults, 0 to 1, so the label covers the whole face.
    // Presses still reach the face, since the text lets the pointer through.
    AddOverlayText(object, "Label", {}, std::move(label), 44.0f, TextAnchor::MiddleCenter).bold = true;
    return button;
}

}  // namespace platform
