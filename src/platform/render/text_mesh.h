// 3D text: a line (or block) of rich text in its object's local XY plane, readable from the
// -Z side (where a camera looking along +Z stands), drawn from the canvas's glyph atlas.
// Headless it is just its fields.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/canvas/text_layout.h"
#include "platform/core/component.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"

namespace platform {

class CanvasSystem;

class TextMesh final : public Component {
public:
    std::string text;
    std::string font = "DejaVuSans";
    float characterSize = 1.0f;  // em height in local units
    glm::vec4 color{1.0f};
    bool bold = false;
    // Where the text's box sits relative to the object's origin.
    TextAnchor anchor = TextAnchor::MiddleCenter;
    // A width above zero wraps lines to it; zero keeps each line whole.
    float width = 0.0f;
    bool richText = true;
    float lineSpacing = 1.0f;
    int renderQueue = Material::kQueueTransparent;

    template <class V> void fields(V& v) {
        v("text", text);
        v("font", font);
        v("characterSize", characterSize);
        v("color", color);
        v("bold", bold);
        v("anchor", anchor);
        v("width", width);
        v("richText", richText);
        v("lineSpacing", lineSpacing);
        v("renderQueue", renderQueue);
    }

    // Lays the text out (again only when something changed) and adds its glyphs to the list.
    void AddTo(DrawList& list, CanvasSystem& canvas);

private:
    bool Matches(const TextSettings& settings) const;

    TextLayout layout_;
    std::string laidOutText_;
    std::string laidOutFont_;
    TextSettings laidOutSettings_;
    float laidOutWidth_ = 0.0f;
    bool laidOut_ = false;
    std::vector<QuadVertex> corners_;
};

}  // namespace platform
