#include "platform/render/pattern_texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <glm/common.hpp>

namespace platform {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Distance in periods from x to the nearest whole period.
float FromEdge(float x) { return std::fabs(x - std::round(x)); }

// A soft step over about one texel, so patterns stay smooth when filtered.
float Edge(float distance, float softness) { return std::clamp(0.5f - distance / softness, 0.0f, 1.0f); }

float Channel(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float PatternCoverage(const PatternTexture& p, float u, float v) {
    const float n = static_cast<float>(p.repeats);
    const float share = p.accentShare;
    // One texel in periods: the width of the anti-aliased edge.
    const float texel = n / static_cast<float>(p.size);
    const float x = u * n;
    const float y = v * n;
    switch (p.pattern) {
    case TexturePattern::Stripes: {
        // Diagonal bands, one per period along each axis, so the tile's edges meet.
        const float d = FromEdge(x + y + 0.5f);
        return Edge(d - share * 0.5f, texel);
    }
    case TexturePattern::Checker: {
        // Two cells a period, so that an odd number of periods still tiles.
        const float cx = std::fmod(std::floor(2.0f * x) + std::floor(2.0f * y), 2.0f);
        const float edge = 0.5f * std::min(FromEdge(2.0f * x), FromEdge(2.0f * y));
        const float inside = cx > 0.5f ? 1.0f : 0.0f;
        // Blend towards half at the cell borders so the squares meet without jaggies.
        const float blend = Edge(edge - texel * 0.5f, texel);
        return Channel(inside, 0.5f, blend);
    }
    case TexturePattern::Dots: {
        const float dx = x - std::floor(x) - 0.5f;
        const float dy = y - std::floor(y) - 0.5f;
        const float radius = 0.5f * std::sqrt(share);
        return Edge(std::sqrt(dx * dx + dy * dy) - radius, texel);
    }
    case TexturePattern::Waves: {
        const float wave = 0.18f * std::sin(kTau * x);
        const float d = FromEdge(y + wave + 0.5f);
        return Edge(d - share * 0.5f, texel);
    }
    case TexturePattern::Grid: {
        const float d = std::min(FromEdge(x), FromEdge(y));
        return Edge(d - share * 0.25f, texel);
    }
    case TexturePattern::Marble: {
        // Veins: a sine over a wavy phase built from whole periods, so it tiles.
        const float phase = x + 0.35f * std::sin(kTau * y) + 0.2f * std::sin(kTau * 2.0f * (x + y)) +
                            0.1f * std::sin(kTau * 3.0f * y);
        const float vein = std::fabs(std::sin(std::numbers::pi_v<float> * phase));
        return std::pow(1.0f - vein, 6.0f * (1.0f - share) + 1.0f);
    }
    case TexturePattern::Diamonds: {
        const float dx = FromEdge(x + 0.5f);
        const float dy = FromEdge(y + 0.5f);
        return Edge(dx + dy - share * 0.5f, texel);
    }
    }
    return 0.0f;
}

std::shared_ptr<Texture> MakePatternTexture(const PatternTexture& pattern, std::string name) {
    const int size = pattern.size;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const float u = (static_cast<float>(col) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(row) + 0.5f) / static_cast<float>(size);
            const float t = std::clamp(PatternCoverage(pattern, u, v), 0.0f, 1.0f);
            std::uint8_t* texel = &pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                                           static_cast<std::size_t>(col)) * 4];
            for (int c = 0; c < 4; ++c) {
                const float value = Channel(pattern.color[c], pattern.accentColor[c], t);
                texel[c] = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    auto texture = Texture::Create(size, size, TextureFormat::Rgba8, std::move(pixels), std::move(name));
    texture->repeat = true;
    return texture;
}

}  // namespace platform
