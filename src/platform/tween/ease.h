// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress.
//
// The classic in/out/in-out families. Every curve maps 0 to exactly 0 and 1 to exactly 1, so a
// finished tween lands on its end value bit for bit; back and elastic overshoot in between.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "platform/resources/enum_names.h"

namespace platform {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Names as content files spell them ("InOutQuad"); numbers are read too.
constexpr auto EnumNames(Ease) {
    using N = EnumName<Ease>;
    return std::array{
        N{Ease::Linear, "Linear"},
        N{Ease::InQuad, "InQuad"},
        N{Ease::OutQuad, "OutQuad"},
        N{Ease::InOutQuad, "InOutQuad"},
        N{Ease::InCubic, "InCubic"},
        N{Ease::OutCubic, "OutCubic"},
        N{Ease::InOutCubic, "InOutCubic"},
        N{Ease::InQuart, "InQuart"},
        N{Ease::OutQuart, "OutQuart"},
        N{Ease::InOutQuart, "InOutQuart"},
        N{Ease::InQuint, "InQuint"},
        N{Ease::OutQuint, "OutQuint"},
        N{Ease::InOutQuint, "InOutQuint"},
        N{Ease::InSine, "InSine"},
        N{Ease::OutSine, "OutSine"},
        N{Ease::InOutSine, "InOutSine"},
        N{Ease::InExpo, "InExpo"},
        N{Ease::OutExpo, "OutExpo"},
        N{Ease::InOutExpo, "InOutExpo"},
        N{Ease::InCirc, "InCirc"},
        N{Ease::OutCirc, "OutCirc"},
        N{Ease::InOutCirc, "InOutCirc"},
        N{Ease::InBack, "InBack"},
        N{Ease::OutBack, "OutBack"},
        N{Ease::InOutBack, "InOutBack"},
        N{Ease::InElastic, "InElastic"},
        N{Ease::OutElastic, "OutElastic"},
        N{Ease::InOutElastic, "InOutElastic"},
        N{Ease::InBounce, "InBounce"},
        N{Ease::OutBounce, "OutBounce"},
        N{Ease::InOutBounce, "InOutBounce"},
    };
}

float ApplyEase(Ease ease, float t);

// Every curve once, in the order of the enumeration.
std::span<const Ease> AllEases();
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace platform
