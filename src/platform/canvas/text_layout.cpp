/*
 * Turns a string into positioned glyph quads in stages, each filling a buffer that the next one
 * reads. Styled runs are decoded into one item per character, items are grouped into measured
 * lines, and the lines are stacked in the box by the alignment. Lines refer to items by index
 * range, so the items must stay unchanged in number once lines are broken.
 */
#include "platform/canvas/text_layout.h"

#include <algorithm>

namespace platform {

namespace {

// Decodes one UTF-8 codepoint at i and advances i; malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    // char may be signed, so bytes are made unsigned before the mask and range tests.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the string uses up the rest and gives a single U+FFFD.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Stops at the offending byte without consuming it, so E2 41 42 reads as U+FFFD, A, B.
            i += static_cast<std::size_t>(k);
            return 0xFFFD;
        }
        // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Column and Row rely on the enum listing three columns per row: MiddleRight is 5, so column 2 and
// row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

void TextLayout::Layout(GlyphAtlas& atlas, std::string_view text, const TextSettings& settings, glm::vec2 boxMin,
                        glm::vec2 boxSize) {
    TextRun base;
    base.color = settings.color;
    base.size = settings.size;
    base.bold = settings.bold;
    ParseRichText(text, base, settings.richText, runs_);

    items_.clear();
    for (const TextRun& run : runs_) {
        const int face = run.bold ? atlas.BoldOf(settings.face) : settings.face;
        const float scale = run.size / GlyphAtlas::kBaseSize;
        for (std::size_t i = 0; i < run.text.size();) {
            const char32_t cp = NextCodepoint(run.text, i);
            // Dropped, so that CR LF breaks the line once.
            if (cp == U'\r') continue;
            const bool newline = cp == U'\n';
            // Items keep the glyph's address, so glyphs already handed out must not move while
            // later ones are fetched. Newline items have no glyph.
            items_.push_back({newline ? nullptr : &atlas.GetGlyph(face, cp), face, scale, run.color, 0.0f,
                              cp == U' ' || cp == U'\t', newline});
        }
    }

    BreakLines(atlas, settings, boxSize.x);

    float blockHeight = 0.0f;
    extent_ = {0.0f, 0.0f};
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        // The block runs from the first line's ascent to the last line's descent. Two lines with
        // ascent 30, descent -10 and height 45 give 30 + 45 + 10 = 85.
        blockHeight += k == 0 ? lines_[k].ascent : lines_[k].height;
        extent_.x = std::max(extent_.x, lines_[k].width);
    }
    if (!lines_.empty()) blockHeight -= lines_.back().descent;
    extent_.y = blockHeight;

    const float boxTop = boxMin.y + boxSize.y;
    float top = boxTop;
    // For a box 100 high and a block of 85 this leaves 7.5 above and below. A block taller than
    // the box sticks out equally at both ends.
    if (Row(settings.alignment) == 1) top = boxMin.y + 0.5f * (boxSize.y + blockHeight);
    if (Row(settings.alignment) == 2) top = boxMin.y + blockHeight;

    quads_.clear();
    float baseline = top;
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        const Line& line = lines_[k];
        baseline -= k == 0 ? line.ascent : line.height;
        float left = boxMin.x;
        if (Column(settings.alignment) == 1) left += 0.5f * (boxSize.x - line.width);
        if (Column(settings.alignment) == 2) left += boxSize.x - line.width;
        for (int i = line.begin; i < line.end; ++i) {
            const Item& item = items_[static_cast<std::size_t>(i)];
            // Glyphs without width, such as a blank, take up room but need no quad.
            if (!item.glyph || item.glyph->size.x <= 0.0f) continue;
            GlyphQuad quad;
            quad.min.x = left + item.x + item.glyph->offset.x * item.scale;
            quad.max.y = baseline - item.glyph->offset.y * item.scale;
            quad.max.x = quad.min.x + item.glyph->size.x * item.scale;
            quad.min.y = quad.max.y - item.glyph->size.y * item.scale;
            quad.uvMin = item.glyph->uvMin;
            quad.uvMax = item.glyph->uvMax;
            quad.color = item.color;
            quads_.push_back(quad);
        }
    }
}

// Fills each line greedily and sets every item's pen position. With a width of 35 and advances of
// 10, "ab cd" breaks at c, which would end at 40, and gives "ab" and "cd".
void TextLayout::BreakLines(GlyphAtlas& atlas, const TextSettings& settings, float width) {
    lines_.clear();
    const int count = static_cast<int>(items_.size());
    // A box without width turns wrapping off; otherwise each character would get its own line.
    const bool wrap = settings.wordWrap && width > 0.0f;
    int begin = 0;
    while (true) {
        float pen = 0.0f;
        int lastSpace = -1;
        int end = begin;
        int next = count;  // where the following line begins
        bool more = false;
        for (int i = begin; i < count; ++i) {
            Item& item = items_[static_cast<std::size_t>(i)];
            // The newline belongs to neither line. One at the very end of the text still opens a
            // last, empty line.
            if (item.newline) {
                end = i;
                next = i + 1;
                more = true;
                break;
            }
            if (i > begin) {
                const Item& prev = items_[static_cast<std::size_t>(i - 1)];
                // Kerning applies only within one face and size. The previous item is on the same
                // line, so it is no newline and has a glyph.
                if (prev.face == item.face && prev.scale == item.scale)
                    pen += atlas.Kerning(item.face, *prev.glyph, *item.glyph) * item.scale;
            }
            const float advance = item.glyph->advance * item.scale;
            // Spaces never start a new line, so they may hang past the edge. Requiring i > begin
            // puts at least one item on a line even if it is too wide, which keeps the loop moving
            // forward.
            if (wrap && !item.space && i > begin && pen + advance > width) {
                if (lastSpace >= begin) {
                    // The space at the break is left out of both lines. Items after it were
                    // already given positions here, and the next pass overwrites them.
                    end = lastSpace;
                    next = lastSpace + 1;
                } else {
                    end = i;
                    next = i;
                }
                more = true;
                break;
            }
            item.x = pen;
            pen += advance;
            if (item.space) lastSpace = i;
            end = i + 1;
        }
        Line line{begin, end, 0.0f, 0.0f, 0.0f, 0.0f};
        MeasureLine(line, atlas, settings);
        lines_.push_back(line);
        if (!more) break;
        begin = next;
    }
}

void TextLayout::MeasureLine(Line& line, GlyphAtlas& atlas, const TextSettings& settings) const {
    float ascent = 0.0f, descent = 0.0f, gap = 0.0f;
    bool any = false;
    for (int i = line.begin; i < line.end; ++i) {
        const Item& item = items_[static_cast<std::size_t>(i)];
        const FaceMetrics& m = atlas.metrics(item.face);
        ascent = std::max(ascent, m.ascent * item.scale);
        descent = std::min(descent, m.descent * item.scale);
        gap = std::max(gap, m.lineGap * item.scale);
        any = true;
        // Trailing spaces do not widen the line, so centred and right-aligned text lines up by its
        // visible end.
        if (!item.space) line.width = std::max(line.width, item.x + item.glyph->advance * item.scale);
    }
    if (!any) {  // an empty line takes the height of the text's own size
        const FaceMetrics& m = atlas.metrics(settings.face);
        const float scale = settings.size / GlyphAtlas::kBaseSize;
        ascent = m.ascent * scale;
        descent = m.descent * scale;
        gap = m.lineGap * scale;
    }
    line.ascent = ascent;
    line.descent = descent;
    // Descent is negative, so subtracting it adds to the height. Line spacing scales the whole
    // step between baselines, but the first line is placed by its ascent alone and does not move.
    line.height = (ascent - descent + gap) * settings.lineSpacing;
}

}  // namespace platform
