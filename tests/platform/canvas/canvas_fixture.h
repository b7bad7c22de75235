// An engine with input and a canvas system, and helpers that build interface trees.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace platform::testing {

// Tests fill this by position, so the order of the members matters. Members left out keep their
// defaults: a 100 x 100 unit element centred on its parent.
struct ElementSpec {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
};

// Screen-space bounds of an element: left, top, right, bottom in pixels.
struct PixelRect {
    float left, top, right, bottom;
};

class CanvasFixture : public ::testing::Test {
protected:
    CanvasFixture()
        : input(engine.AddSystem(std::make_unique<Input>())),
          canvasSystem(engine.AddSystem(std::make_unique<CanvasSystem>())) {}

    // The default sorting order of 0 is what tests raise or lower another canvas against.
    GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& object = engine.scene().CreateGameObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    // The parent is given at creation, so siblings come in the order of the calls, and a later one
    // is drawn on top.
    GameObject& MakeElement(GameObject& parent, const std::string& name, const ElementSpec& spec = {}) {
        GameObject& object = engine.scene().CreateGameObject(name, &parent.transform());
        RectTransform& rt = object.AddComponent<RectTransform>();
        rt.SetAnchorMin(spec.anchorMin);
        rt.SetAnchorMax(spec.anchorMax);
        rt.SetPivot(spec.pivot);
        rt.SetSizeDelta(spec.sizeDelta);
        rt.SetAnchoredPosition(spec.anchoredPosition);
        return object;
    }

    // Starts from one corner and widens to the others, so the result also encloses a rotated
    // element. Pixel y grows downwards, hence top is the minimum. The object must have a
    // RectTransform.
    static PixelRect ScreenBounds(const GameObject& object) {
        const auto corners = object.GetComponent<RectTransform>()->GetScreenCorners();
        PixelRect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const glm::vec2& c : corners) {
            r.left = std::min(r.left, c.x);
            r.right = std::max(r.right, c.x);
            r.top = std::min(r.top, c.y);
            r.bottom = std::max(r.bottom, c.y);
        }
        return r;
    }

    // One frame in which the pointer goes down (or up) at a point.
    void PointerFrame(InputEventType type, glm::vec2 at) {
        InputEvent e;
        e.type = type;
        e.position = at;
        // The event is queued first and handled when the frame runs, so a press and its release
        // take two calls.
        input.Push(e);
        engine.RunFixedFrames(1);
    }

    // Must stay declared before the two references: members are initialised in this order, and
    // both references come from calls on the engine.
    Engine engine;
    Input& input;
    CanvasSystem& canvasSystem;
};

}  // namespace platform::testing
