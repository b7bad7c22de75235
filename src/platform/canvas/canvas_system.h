// The interface layer of one engine: the screen size, the sprite and glyph atlases, the root
// canvases, layout, the draw list, the pointer hit test and button presses.
//
// Install it after platform::Input: its BeginFrame lays the canvases out and turns the frame's
// pointer presses into button clicks (a click needs the press and the release on the same
// button). Hosts call SetScreenSize when the window changes; the renderer calls BuildDrawList
// once per frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/canvas/button_handlers.h"
#include "platform/canvas/canvas_draw_list.h"
#include "platform/canvas/glyph_atlas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/sprite_atlas.h"
#include "platform/core/engine.h"

namespace platform {

class Button;
class Canvas;
class Graphic;

class CanvasSystem final : public EngineSystem {
public:
    static constexpr glm::ivec2 kDefaultScreenSize{540, 960};

    explicit CanvasSystem(glm::ivec2 screenSize = kDefaultScreenSize,
                          const std::string& fontDirectory = GlyphAtlas::kDefaultFontDirectory);
    ~CanvasSystem() override;

    glm::ivec2 screenSize() const { return screenSize_; }
    // Window pixels; lays every canvas out again at once.
    void SetScreenSize(glm::ivec2 pixels);

    const SpriteAtlas& sprites() const { return sprites_; }
    GlyphAtlas& glyphs() { return glyphs_; }
    ButtonHandlers& handlers() { return handlers_; }

    void BeginFrame(Engine& engine) override;

    // Brings every element's Transform in line with its layout (anchors against the current
    // screen). Runs at the start of each frame and before the draw list and hit tests.
    void Layout();
    // The interface of this frame, back to front.
    const CanvasDrawList& BuildDrawList();

    // The topmost graphic under a screen point that the pointer can hit (active, raycast target,
    // in no group that blocks raycasts), or null.
    Graphic* RaycastGraphic(glm::vec2 screen);
    // The button a press at the point would go to: the nearest button at or above the topmost
    // hit graphic (a label on a button presses the button; a panel over it blocks it).
    Button* ButtonAt(glm::vec2 screen);
    bool IsOverInterface(glm::vec2 screen) { return RaycastGraphic(screen) != nullptr; }
    // Whether the pointer of this frame (as latched by the input model) is over the interface.
    bool IsPointerOverInterface() { return IsOverInterface(pointerPosition_); }

private:
    friend class Canvas;

    struct Group {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void SortCanvases();
    // Visits every active element of the root canvases in draw order, laying it out on the way.
    template <class Visit>
    void Traverse(Visit&& visit);
    template <class Visit>
    void VisitElement(Transform& t, const CanvasRect& parentRect, Group group, Visit& visit);
    void AppendGraphics(GameObject& object, const CanvasRect& rect, const Group& group);

    glm::ivec2 screenSize_;
    const SpriteAtlas& sprites_;
    GlyphAtlas glyphs_;
    ButtonHandlers handlers_;
    std::vector<Canvas*> canvases_;
    std::uint64_t nextSerial_ = 1;
    CanvasDrawList drawList_;
    Ref<Button> pressed_;
    glm::vec2 pointerPosition_{-1.0f};
};

}  // namespace platform
