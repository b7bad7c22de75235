/*
 * Turns a text component into glyph quads for the canvas. Drawing first refreshes a cached layout,
 * which is rebuilt only when the text, style or rectangle differs from the stored key, and then
 * converts its quads to canvas vertices.
 */
#include "platform/canvas/text.h"

#include "platform/canvas/canvas_system.h"

namespace platform {

// Every input that affects the layout must be compared here, or changing it would leave the old
// quads on screen. Colour counts too, because the quads carry it, so a fading text is laid out
// again at each step.
bool Text::Matches(const TextSettings& s, const CanvasRect& rect) const {
    const TextSettings& k = key_.settings;
    return laidOut_ && key_.text == text && key_.font == font && k.size == s.size && k.color == s.color &&
           k.bold == s.bold && k.alignment == s.alignment && k.wordWrap == s.wordWrap &&
           k.richText == s.richText && k.lineSpacing == s.lineSpacing && key_.rect.min == rect.min &&
           key_.rect.size == rect.size;
}

void Text::Refresh(CanvasSystem& canvas, const CanvasRect& rect, const glm::vec4& color) {
    GlyphAtlas& glyphs = canvas.glyphs();
    const int face = glyphs.FindFace(font);
    TextSettings settings;
    // An unknown font name falls back to the first face.
    settings.face = face < 0 ? 0 : face;
    settings.size = fontSize;
    settings.color = color;
    settings.bold = bold;
    settings.alignment = alignment;
    settings.wordWrap = wordWrap;
    settings.richText = richText;
    settings.lineSpacing = lineSpacing;
    if (Matches(settings, rect)) return;
    layout_.Layout(glyphs, text, settings, rect.min, rect.size);
    key_.text = text;
    key_.font = font;
    key_.settings = settings;
    key_.rect = rect;
    laidOut_ = true;
}

void Text::Populate(CanvasSystem& canvas, const CanvasRect& rect, const glm::vec4& color,
                    std::vector<CanvasQuad>& out) {
    Refresh(canvas, rect, color);
    for (const GlyphQuad& g : layout_.quads()) {
        CanvasQuad quad;
        quad.texture = CanvasTexture::Glyphs;
        quad.color = g.color;
        // Corners go bottom-left, top-left, top-right, bottom-right. Atlas v runs down, so the
        // bottom corners take uvMax.y.
        quad.vertices[0] = {g.min, {g.uvMin.x, g.uvMax.y}};
        quad.vertices[1] = {{g.min.x, g.max.y}, g.uvMin};
        quad.vertices[2] = {g.max, {g.uvMax.x, g.uvMin.y}};
        quad.vertices[3] = {{g.max.x, g.min.y}, g.uvMax};
        out.push_back(quad);
    }
}

}  // namespace platform
