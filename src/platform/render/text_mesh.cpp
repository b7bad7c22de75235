/*
 * Turns a string into glyph quads in world space, in two stages. The layout, in local units, is
 * kept between calls and redone only when the text or a setting differs. The corners are
 * recomputed through the object's matrix on each call, so moving the object needs no new layout.
 */
#include "platform/render/text_mesh.h"

#include "platform/canvas/canvas_system.h"
#include "platform/core/game_object.h"
#include "platform/render/draw_list.h"
#include "platform/render/world_quad_material.h"

namespace platform {

// Tests laidOut_ first, since the remembered values mean nothing before the first layout. A
// setting newly passed to the layout must also be compared here, or changing it would leave the
// old glyphs in place.
bool TextMesh::Matches(const TextSettings& s) const {
    const TextSettings& k = laidOutSettings_;
    return laidOut_ && laidOutText_ == text && laidOutFont_ == font && laidOutWidth_ == width && k.face == s.face &&
           k.size == s.size && k.color == s.color && k.bold == s.bold && k.alignment == s.alignment &&
           k.wordWrap == s.wordWrap && k.richText == s.richText && k.lineSpacing == s.lineSpacing;
}

void TextMesh::AddTo(DrawList& list, CanvasSystem& canvas) {
    if (text.empty()) return;
    GlyphAtlas& glyphs = canvas.glyphs();
    const int face = glyphs.FindFace(font);
    TextSettings settings;
    // A font that is not found gives a negative index, and face 0 stands in for it.
    settings.face = face < 0 ? 0 : face;
    settings.size = characterSize;
    settings.color = color;
    settings.bold = bold;
    settings.alignment = anchor;
    settings.wordWrap = width > 0.0f;
    settings.richText = richText;
    settings.lineSpacing = lineSpacing;
    if (!Matches(settings)) {
        // A zero-sized box at the origin: the anchor puts the block around it.
        layout_.Layout(glyphs, text, settings, glm::vec2(-0.5f * width, 0.0f), glm::vec2(width, 0.0f));
        laidOutText_ = text;
        laidOutFont_ = font;
        laidOutSettings_ = settings;
        laidOutWidth_ = width;
        laidOut_ = true;
    }
    const auto& quads = layout_.quads();
    if (quads.empty()) return;
    const glm::mat4& model = transform().localToWorldMatrix();
    corners_.resize(quads.size() * 4);
    glm::vec3 centre{0.0f};
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const GlyphQuad& g = quads[i];
        const glm::vec2 local[4] = {{g.min.x, g.max.y}, {g.max.x, g.max.y}, {g.max.x, g.min.y}, {g.min.x, g.min.y}};
        const glm::vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
        for (int c = 0; c < 4; ++c) {
            const glm::vec3 world = glm::vec3(model * glm::vec4(local[c], 0.0f, 1.0f));
            corners_[i * 4 + c] = {world, uv[c], g.color};
            centre += world;
        }
    }
    DrawItem item;
    item.material = &WorldQuadMaterial();
    item.atlas = &glyphs.bitmap();
    item.quadSource = QuadSource::GlyphAtlas;
    item.queue = renderQueue;
    // The mean of all corners, because the anchor can put the block well away from the object's
    // origin. The early return for no quads keeps the divisor above zero.
    item.worldCenter = centre / static_cast<float>(corners_.size());
    list.AddQuads(corners_.data(), static_cast<std::uint32_t>(quads.size()), item);
}

}  // namespace platform
