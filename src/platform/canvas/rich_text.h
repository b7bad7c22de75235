// The rich-text subset of interface texts: <color=#RRGGBB> (or #RRGGBBAA, or a few names),
// <size=N> in canvas units, and <b>, each closed by its </...> tag, nested freely.
// Anything that is not a well-formed tag of the subset stays in the text as written, and an
// unclosed tag runs to the end. A colour tag sets the colour; the text's own alpha still
// applies, so fading a text fades its coloured words too.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace platform {

struct TextRun {
    std::string_view text;  // a slice of the source, tags removed
    glm::vec4 color{1.0f};
    float size = 0.0f;
    bool bold = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits source into runs of one style, starting from the base style. With rich off, the whole
// source is one run. Appends to out (cleared first); allocates only when out must grow.
void ParseRichText(std::string_view source, const TextRun& base, bool rich, std::vector<TextRun>& out);

// "#RRGGBB", "#RRGGBBAA" or one of the names white, black, red, green, blue, yellow, orange, grey.
std::optional<glm::vec4> ParseTextColor(std::string_view value);

}  // namespace platform
