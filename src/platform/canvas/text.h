// An interface text: a rich-text string laid out in its rectangle with a DejaVu face.
#pragma once

#include <string>

#include "platform/canvas/graphic.h"
#include "platform/canvas/text_layout.h"

namespace platform {

class Text final : public Graphic {
public:
    std::string text;
    std::string font = "DejaVuSans";  // a face of the glyph atlas
    float fontSize = 40.0f;           // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wordWrap = true;
    float lineSpacing = 1.0f;

    template <class V>
    void fields(V& v) {
        graphicFields(v);
        v("text", text);
        v("font", font);
        v("fontSize", fontSize);
        v("bold", bold);
        v("alignment", alignment);
        v("richText", richText);
        v("wordWrap", wordWrap);
        v("lineSpacing", lineSpacing);
    }

    void Populate(CanvasSystem& canvas, const CanvasRect& rect, const glm::vec4& color,
                  std::vector<CanvasQuad>& out) override;

    // The layout of the last draw (or of the last call of Refresh).
    const TextLayout& layout() const { return layout_; }
    // Lays the text out now, for its current rectangle, unless nothing changed.
    void Refresh(CanvasSystem& canvas, const CanvasRect& rect, const glm::vec4& color);

private:
    // What the cached layout was made from.
    struct Key {
        std::string text;
        std::string font;
        TextSettings settings;
        CanvasRect rect;
    };
    bool Matches(const TextSettings& settings, const CanvasRect& rect) const;

    TextLayout layout_;
    Key key_;
    bool laidOut_ = false;
};

}  // namespace platform
