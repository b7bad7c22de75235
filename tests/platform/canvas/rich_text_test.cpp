/*
 * Checks how ParseRichText turns a tagged string into runs of text that share colour, size and
 * weight. A base run supplies the style outside the tags, and each result is compared whole with
 * the expected list. Tags that cannot be read or matched must come back as ordinary text.
 */
#include "platform/canvas/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace platform {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextRun, outside the unnamed one. Failures then show readable runs.
void PrintTo(const TextRun& run, std::ostream* os) {
    *os << "\"" << run.text << "\" rgba(" << run.color.r << ", " << run.color.g << ", " << run.color.b << ", "
        << run.color.a << ") size " << run.size << (run.bold ? " bold" : "");
}

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

TextRun Styled(std::string_view text, glm::vec4 color = kWhite, float size = 40, bool bold = false) {
    return {text, color, size, bold};
}

TEST(RichText, TagsSplitRunsAndMalformedTagsStayLiteral) {
    struct Case {
        std::string source;
        std::vector<TextRun> expected;
    };
    // Hex 80 is 128, hence an alpha of 128 / 255 and not exactly one half.
    const glm::vec4 green{0, 1, 0, 128.0f / 255.0f};
    const std::vector<Case> cases = {
        {"plain", {Styled("plain")}},
        {"a <color=#FF0000>red</color> b", {Styled("a "), Styled("red", kRed), Styled(" b")}},
        {"<color=\"#00FF0080\">half</color>", {Styled("half", green)}},
        {"<size=60>big <b>bold</b></size>!", {Styled("big ", kWhite, 60), Styled("bold", kWhite, 60, true), Styled("!")}},
        {"<color=red><color=#00FF0080>in</color>out</color>", {Styled("in", green), Styled("out", kRed)}},
        {"<b>open to the end", {Styled("open to the end", kWhite, 40, true)}},
        {"x < y <i>z</i>", {Styled("x < y <i>z</i>")}},
        {"<color=#GG0000>bad</color>", {Styled("<color=#GG0000>bad</color>")}},
        {"<size=abc>n</size>", {Styled("<size=abc>n</size>")}},
        {"stray</b> tag", {Styled("stray</b> tag")}},
        {"unfinished <color", {Styled("unfinished <color")}},
        {"<b></b>", {}},
    };
    // Shared by all cases: a parse must replace the earlier runs, or the next comparison fails.
    // The last case expects an empty list after a filled one.
    std::vector<TextRun> runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ParseRichText(c.source, Styled({}), true, runs);
        EXPECT_EQ(runs, c.expected);
    }
}

TEST(RichText, TextAlphaAppliesToColouredWordsAndPlainModeKeepsTags) {
    std::vector<TextRun> runs;
    // The tag gives no alpha, so it counts as opaque and the base's 0.25 remains.
    ParseRichText("<color=#FF0000>x</color>", Styled({}, {1, 1, 1, 0.25f}), true, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, glm::vec4(1, 0, 0, 0.25f));

    ParseRichText("<b>x</b>", Styled({}), false, runs);
    EXPECT_EQ(runs, std::vector<TextRun>{Styled("<b>x</b>")});
}

}  // namespace
}  // namespace platform
