// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress.
//
// The classic in/out/in-out families. Every curve maps 0 to exactly 0 and 1 to exactly 1, so a
// finished tween lands on its end value bit for bit; back and elastic overshoot in between.
#pragma once

#include <optional>
#include <span>
#include <string_view>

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

float ApplyEase(Ease ease, float t);

// Names as content files spell them ("InOutQuad"); the list holds every curve once.
std::span<const Ease> AllEases();
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace platform
