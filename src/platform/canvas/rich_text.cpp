/*
 * Splits marked-up text into runs of one style in a single pass, without copying characters.
 * ParseRichText keeps the style in force and the start of the current run; a valid tag ends the
 * run, changes the style and is left out of the output, while an invalid one stays as text. Each
 * attribute has its own stack of earlier values, so closing tags may overlap, as in
 * <b><size=20></b></size>. Runs point into the source, which must outlive them.
 */
#include "platform/canvas/rich_text.h"

#include <array>
#include <charconv>

namespace platform {

namespace {

// Applies to colour and size separately: a 17th nested colour tag stays as text, and the next
// closing tag then ends the 16th.
constexpr int kMaxDepth = 16;

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::string_view Unquote(std::string_view value) {
    // The length check stops a lone quote from matching itself as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

enum class TagKind { Color, Size, Bold };

// A stack of one style attribute; depth beyond kMaxDepth keeps the text literal.
template <class T>
struct StyleStack {
    std::array<T, kMaxDepth> values;
    int depth = 0;
};

}  // namespace

std::optional<glm::vec4> ParseTextColor(std::string_view value) {
    struct Named {
        std::string_view name;
        glm::vec4 color;
    };
    static constexpr Named kNames[] = {
        {"white", {1, 1, 1, 1}},  {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& n : kNames)
        if (value == n.name) return n.color;
    // Names are matched exactly, including case. Anything else needs a hash sign and six or eight
    // hex digits.
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
    glm::vec4 color{1.0f};
    // Length 7 gives three rounds and leaves alpha at 1; length 9 gives a fourth that sets it. The
    // digits 80 become 128 / 255, about 0.5.
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        const auto hi = HexDigit(value[1 + 2 * i]), lo = HexDigit(value[2 + 2 * i]);
        if (!hi || !lo) return std::nullopt;
        color[static_cast<int>(i)] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
    }
    return color;
}

void ParseRichText(std::string_view source, const TextRun& base, bool rich, std::vector<TextRun>& out) {
    out.clear();
    TextRun style = base;
    std::size_t runStart = 0;
    const auto flush = [&](std::size_t end) {
        // Adjacent tags and a tag at the very start or end would otherwise produce empty runs.
        if (end > runStart) {
            style.text = source.substr(runStart, end - runStart);
            out.push_back(style);
        }
    };
    if (!rich) {
        flush(source.size());
        return;
    }

    StyleStack<glm::vec4> colors;
    StyleStack<float> sizes;
    int boldDepth = 0;
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = source.find('>', i + 1);
        // Without another closing bracket no later tag can be complete, so the rest is plain text.
        if (close == std::string_view::npos) break;
        std::string_view tag = source.substr(i + 1, close - i - 1);
        const bool closing = !tag.empty() && tag[0] == '/';
        if (closing) tag.remove_prefix(1);
        const std::size_t eq = tag.find('=');
        const std::string_view name = tag.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(tag.substr(eq + 1));

        // Work out the style after the tag; a tag that does not parse leaves the text literal.
        TextRun next = style;
        bool ok = false;
        if (closing && eq == std::string_view::npos) {
            if (name == "color" && colors.depth > 0) {
                next.color = colors.values[static_cast<std::size_t>(--colors.depth)];
                ok = true;
            } else if (name == "size" && sizes.depth > 0) {
                next.size = sizes.values[static_cast<std::size_t>(--sizes.depth)];
                ok = true;
            } else if (name == "b" && boldDepth > 0) {
                // Text that was bold from the start stays bold after its last closing tag.
                next.bold = --boldDepth > 0 || base.bold;
                ok = true;
            }
        } else if (!closing) {
            if (name == "color" && colors.depth < kMaxDepth) {
                if (const auto color = ParseTextColor(value)) {
                    colors.values[static_cast<std::size_t>(colors.depth++)] = style.color;
                    // Alpha is scaled by the base, not by the enclosing colour, so nested tags do
                    // not fade twice: 0.5 on a base of 0.5 gives 0.25.
                    next.color = {color->r, color->g, color->b, color->a * base.color.a};
                    ok = true;
                }
            } else if (name == "size" && sizes.depth < kMaxDepth) {
                float size = 0.0f;
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
                // The whole value must be a positive number, so 12px, 0 and an empty value leave
                // the tag as text.
                if (error == std::errc{} && end == value.data() + value.size() && size > 0.0f) {
                    sizes.values[static_cast<std::size_t>(sizes.depth++)] = style.size;
                    next.size = size;
                    ok = true;
                }
            } else if (name == "b" && eq == std::string_view::npos) {
                ++boldDepth;
                next.bold = true;
                ok = true;
            }
        }
        if (!ok) {
            // Step past the bracket only, not the whole tag: in "a < b <b>x" the first bracket
            // pairs with the end of the real tag, which must still be found.
            ++i;
            continue;
        }
        // The text before the tag is emitted while style still holds the old values.
        flush(i);
        style = next;
        i = close + 1;
        runStart = i;
    }
    flush(source.size());
}

}  // namespace platform
