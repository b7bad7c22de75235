// One entry of a skin catalogue: what it dresses (floor, parts or balls), how it is obtained
// (coins, gems or a rewarded video) and for how much, the material it applies, and how its shop
// button draws it: an icon sprite in the skin's colour, optionally crossed by a pattern sprite.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/render/material.h"
#include "platform/resources/enum_names.h"

namespace ballroute {

class SkinController {
public:
    enum class SkinType { Floor = 0, Part = 1, Ball = 2 };
    enum class Currency { Coin = 0, Gem = 1, RewardVideo = 2 };

    friend constexpr auto EnumNames(SkinType) {
        using N = platform::EnumName<SkinType>;
        return std::array{N{SkinType::Floor, "Floor"}, N{SkinType::Part, "Part"}, N{SkinType::Ball, "Ball"}};
    }
    friend constexpr auto EnumNames(Currency) {
        using N = platform::EnumName<Currency>;
        return std::array{N{Currency::Coin, "Coin"}, N{Currency::Gem, "Gem"}, N{Currency::RewardVideo, "RewardVideo"}};
    }

    SkinType skinType = SkinType::Floor;
    Currency currency = Currency::Coin;
    // A sprite of the interface atlas.
    std::string skinImage;
    std::shared_ptr<platform::Material> skinMaterial;
    // Coins or gems; reward-video skins ignore it.
    int price = 50;
    bool ComingSoon = false;
    // The icon's own colours: the sprite's tint, and the pattern drawn over it (none when empty).
    glm::vec4 iconColor{1.0f};
    std::string iconPattern;
    glm::vec4 iconPatternColor{1.0f, 1.0f, 1.0f, 0.6f};

    template <class V>
    void fields(V& v) {
        v("skinType", skinType);
        v("currency", currency);
        v("skinImage", skinImage);
        v("skinMaterial", skinMaterial);
        v("price", price);
        v("ComingSoon", ComingSoon);
        v("iconColor", iconColor);
        v("iconPattern", iconPattern);
        v("iconPatternColor", iconPatternColor);
    }

    // The code the stored keys of its catalogue carry: "f", "p", "b".
    std::string_view TypeCode() const { return TypeCodeOf(skinType); }
    static std::string_view TypeCodeOf(SkinType type) {
        switch (type) {
        case SkinType::Floor: return "f";
        case SkinType::Part: return "p";
        case SkinType::Ball: return "b";
        }
        return "";
    }
};

}  // namespace ballroute
