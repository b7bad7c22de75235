/*
 * Checks the quads that an Image, its Outline and a Text child add to the canvas draw list. The
 * fixture builds one image in the middle of the canvas; a test changes fields on the components,
 * rebuilds the list through Quads() and measures the result with Area and BoundsOf. Quads are
 * picked by index, so the tests also fix the draw order: outline copies, then the image, then its
 * child's glyphs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas_fixture.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/image.h"
#include "platform/canvas/outline.h"
#include "platform/canvas/text.h"

namespace platform::testing {
namespace {

// Shoelace formula: adds the cross products of neighbouring corners, so the corners must run
// around the quad in order. The absolute value makes the winding irrelevant. A triangle stored
// with a repeated corner also works, as that pair adds zero.
float Area(const CanvasQuad& q) {
    float twice = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = q.vertices[i].position, b = q.vertices[(i + 1) % 4].position;
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * std::abs(twice);
}

// Starts inside out, so that the first vertex replaces both corners. With no quads it stays that
// way and must not be compared.
struct Bounds {
    glm::vec2 min{1e9f}, max{-1e9f};
};
Bounds BoundsOf(const std::vector<CanvasQuad>& quads) {
    Bounds b;
    for (const CanvasQuad& q : quads)
        for (const CanvasVertex& v : q.vertices) {
            b.min = glm::min(b.min, v.position);
            b.max = glm::max(b.max, v.position);
        }
    return b;
}

// At 1080 x 1920 one canvas unit is one pixel; the 200 x 100 image spans 440..640, 910..1010.
class ImageTest : public CanvasFixture {
protected:
    // Anchors and pivot are all the centre, so the image lies around (540, 960), reaching 100 to
    // each side and 50 up and down.
    ImageTest() {
        canvasSystem.SetScreenSize({1080, 1920});
        GameObject& canvas = MakeCanvas();
        object = &MakeElement(canvas, "Image", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        image = &object->AddComponent<Image>();
    }
    // Builds the list anew on each call, which is how changed fields reach the quads. No test
    // reads a reference from an earlier call after calling it again.
    const std::vector<CanvasQuad>& Quads() { return canvasSystem.BuildDrawList().quads; }

    GameObject* object = nullptr;
    Image* image = nullptr;
};

// A radial fill yields one quad for each quarter of the rectangle that the sweep enters: 0.375 of
// a turn gives two, 0.75 gives three. An amount of zero must give no quads, not an empty one.
TEST_F(ImageTest, FillShowsTheRightShareOfTheImage) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        std::size_t quads;
        Bounds bounds;  // of the filled part, screen pixels
    };
    const std::vector<Case> cases = {
        {FillMethod::Horizontal, 0, 0.25f, true, 1, {{440, 910}, {490, 1010}}},
        {FillMethod::Horizontal, 1, 0.25f, true, 1, {{590, 910}, {640, 1010}}},
        {FillMethod::Vertical, 0, 0.5f, true, 1, {{440, 960}, {640, 1010}}},  // bottom half: larger y
        {FillMethod::Vertical, 1, 0.3f, true, 1, {{440, 910}, {640, 940}}},
        {FillMethod::Radial360, 0, 0.25f, true, 1, {{440, 960}, {540, 1010}}},   // bottom, then left
        {FillMethod::Radial360, 0, 0.25f, false, 1, {{540, 960}, {640, 1010}}},  // bottom, then right
        {FillMethod::Radial360, 2, 0.125f, true, 1, {{540, 910}, {640, 960}}},  // top, then right
        {FillMethod::Radial360, 0, 0.375f, true, 2, {{440, 910}, {540, 1010}}},
        {FillMethod::Radial360, 0, 0.5f, true, 2, {{440, 910}, {540, 1010}}},
        {FillMethod::Radial360, 3, 0.75f, true, 3, {{440, 910}, {640, 1010}}},
        {FillMethod::Radial360, 0, 1.0f, true, 4, {{440, 910}, {640, 1010}}},
        {FillMethod::Radial360, 0, 0.0f, true, 0, {}},
    };
    image->imageType = ImageType::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                          << " amount " << c.amount << (c.clockwise ? " cw" : " ccw"));
        // Each case sets all four fill fields, so nothing carries over from the case before.
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        image->fillClockwise = c.clockwise;
        const auto& quads = Quads();
        ASSERT_EQ(quads.size(), c.quads);
        float area = 0.0f;
        // Bounds alone cannot tell a partly swept quarter from a whole one: amounts 0.375 and 0.5
        // share the same bounds, but their areas are 7500 and 10000 of the 20000 square pixels.
        for (const CanvasQuad& q : quads) area += Area(q);
        // At whole eighths of a turn the swept share of the square equals the amount.
        EXPECT_NEAR(area, c.amount * 200 * 100, 1e-2f);
        // The zero case ends here, since bounds of nothing are still the inside-out start values.
        if (quads.empty()) continue;
        const Bounds b = BoundsOf(quads);
        EXPECT_NEAR(b.min.x, c.bounds.min.x, 1e-3f);
        EXPECT_NEAR(b.min.y, c.bounds.min.y, 1e-3f);
        EXPECT_NEAR(b.max.x, c.bounds.max.x, 1e-3f);
        EXPECT_NEAR(b.max.y, c.bounds.max.y, 1e-3f);
    }
}

TEST_F(ImageTest, OutlineDrawsFourCopiesFirstAndFadesWithItsGraphic) {
    // Half transparent, so that the outline, whose own colour is opaque, shows whether it takes
    // over the image's alpha.
    image->color = {1, 1, 1, 0.5f};
    Outline& outline = object->AddComponent<Outline>();
    outline.effectColor = {0, 0, 1, 1};
    outline.effectDistance = {10, 10};
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 5u);
    std::vector<glm::vec2> offsets;
    // Quads 0 to 3 are the shifted copies and quad 4 is the image itself. Comparing the same
    // corner of both gives the shift of each copy.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quads[static_cast<std::size_t>(i)].color, glm::vec4(0, 0, 1, 0.5f));
        offsets.push_back(quads[static_cast<std::size_t>(i)].vertices[0].position - quads[4].vertices[0].position);
    }
    // Sorted by x, then y, so the test doesn't depend on the order in which the copies are made.
    std::sort(offsets.begin(), offsets.end(), [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    EXPECT_EQ(offsets, (std::vector<glm::vec2>{{-10, -10}, {-10, 10}, {10, -10}, {10, 10}}));
    EXPECT_EQ(quads[4].color, glm::vec4(1, 1, 1, 0.5f));

    // The group's alpha multiplies what is already there: 0.5 x 0.5 = 0.25 for image and outline
    // alike. Were it applied twice to the copies, they would show 0.125.
    object->AddComponent<CanvasGroup>().alpha = 0.5f;
    EXPECT_FLOAT_EQ(Quads()[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(Quads()[4].color.a, 0.25f);

    outline.SetEnabled(false);
    EXPECT_EQ(Quads().size(), 1u);
}

TEST_F(ImageTest, EightWayOutlineAddsTheStraightDirectionsAtTheSameReach) {
    Outline& outline = object->AddComponent<Outline>();
    // The negative y makes no difference to the set of offsets, as each distance is used with both
    // signs. The straight copies move by 4, not by the diagonal's length.
    outline.effectDistance = {4, -4};
    outline.eightWay = true;
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 9u);
    std::vector<glm::vec2> offsets;
    for (int i = 0; i < 8; ++i)
        offsets.push_back(quads[static_cast<std::size_t>(i)].vertices[0].position - quads[8].vertices[0].position);
    std::sort(offsets.begin(), offsets.end(), [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    EXPECT_EQ(offsets, (std::vector<glm::vec2>{{-4, -4}, {-4, 0}, {-4, 4}, {0, -4}, {0, 4}, {4, -4}, {4, 0}, {4, 4}}));
}

TEST_F(ImageTest, SpritesFillTheirRectangleWithTheirEdge) {
    // A sprite's distance field reaches past its edge; the quad grows so that the edge, not the
    // padding, lands on the rectangle.
    image->sprite = "circle";
    const Sprite& circle = *canvasSystem.sprites().Find("circle");
    // Padding as a share of the sprite's size, both in texels. Multiplied by the drawn width it
    // gives the growth in pixels; a padding of one tenth would move each side of a 100 pixel
    // square out by 10.
    const float grow = static_cast<float>(circle.padding) / static_cast<float>(circle.size);
    image->preserveAspect = true;
    Bounds b = BoundsOf(Quads());
    EXPECT_NEAR(b.min.x, 490 - 100 * grow, 1e-3f);  // a 100 x 100 square in the middle
    EXPECT_NEAR(b.max.y, 1010 + 100 * grow, 1e-3f);
    EXPECT_EQ(Quads()[0].texture, CanvasTexture::Sprites);

    // Nine-slice keeps corners at texel scale and stretches the middle.
    image->sprite = "rounded_rect";
    // preserveAspect is still on from the circle, yet the expected bounds span the whole 200 pixel
    // width: slicing ignores it here.
    image->imageType = ImageType::Sliced;
    const auto& quads = Quads();
    ASSERT_EQ(quads.size(), 9u);
    b = BoundsOf(quads);
    // Taken from the circle but used for the rounded rectangle, so the checks below need both
    // sprites to have the same padding.
    const float pad = static_cast<float>(circle.padding);
    EXPECT_NEAR(b.min.x, 440 - pad, 1e-3f);
    EXPECT_NEAR(b.max.x, 640 + pad, 1e-3f);
    // Vertices 0 and 2 are opposite corners, so this is the width of the first of the 3 x 3 cells:
    // padding plus border, one pixel per texel.
    const float corner = quads[0].vertices[2].position.x - quads[0].vertices[0].position.x;
    EXPECT_NEAR(corner, pad + canvasSystem.sprites().Find("rounded_rect")->border, 1e-3f);

    image->sprite = "";  // a plain rectangle
    EXPECT_EQ(Quads()[0].texture, CanvasTexture::None);
}

TEST_F(ImageTest, TextDrawsOneGlyphQuadPerVisibleCharacter) {
    // Anchors from (0, 0) to (1, 1) with no extra size stretch the label over the image's whole
    // rectangle.
    GameObject& label = MakeElement(*object, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Text& text = label.AddComponent<Text>();
    text.text = "Get <color=#FFCC00>5X</color>!";
    const auto& quads = Quads();
    ASSERT_EQ(quads.size(), 1u + 6u);  // the image, then G e t 5 X !
    EXPECT_EQ(quads[1].texture, CanvasTexture::Glyphs);
    // Quad 4 is the 5, after the image and "Get"; neither the space nor the tag takes a quad. CC
    // is 204, and 204 / 255 = 0.8.
    EXPECT_EQ(quads[4].color, glm::vec4(1.0f, 0.8f, 0.0f, 1.0f));
    const Bounds b = BoundsOf(std::vector<CanvasQuad>(quads.begin() + 1, quads.end()));
    // Glyph quads carry their distance field's padding beyond the ink.
    const float pad = text.fontSize * kAtlasDistanceRange / GlyphAtlas::kBaseSize;
    EXPECT_GE(b.min.x, 440.0f - pad);
    EXPECT_LE(b.max.x, 640.0f + pad);
}

}  // namespace
}  // namespace platform::testing
