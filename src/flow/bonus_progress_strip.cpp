/*
 * Redraws the whole strip from the level number on each call of SetBonusLevelProgressCount, after
 * ending whatever the previous call left running. While the level is being played its box gets an
 * endless colour pulse, kept going by DoBonusLevelProgressBoxPulse calling itself on completion;
 * after a win the box takes the achieved colour and its parent is punched instead. Pulse and punch
 * both run unscaled, so a stopped game clock does not hold them.
 */
#include "flow/bonus_progress_strip.h"

#include <cstddef>
#include <string>

#include "flow/game_manager.h"
#include "platform/canvas/canvas_tweens.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

constexpr int kLevelsPerRun = 5;
constexpr float kPulseHalfSeconds = 0.5f;
constexpr glm::vec3 kWinPunch{1.25f, 1.25f, 1.25f};
constexpr float kWinPunchSeconds = 0.5f;
constexpr int kWinPunchVibrato = 1;
constexpr float kWinPunchElasticity = 0.5f;
// A full turn takes 360 / 50 = 7.2 seconds.
constexpr float kSunburstDegreesPerSecond = 50.0f;

// The number in the strip's first box: the run that holds `level` starts one past a multiple of
// five, and the first run starts at 1.
int FirstNumberOfRun(int level) { return level > kLevelsPerRun ? level + 1 - level % kLevelsPerRun : 1; }

}  // namespace

void BonusProgressStrip::SetBonusLevelProgressCount(bool animate) {
    const int level = game_.loading.GetConsolidatedLevelNumber();
    // For level 7 this is 7 + 1 - 2 = 6, so five texts read 6 to 10.
    const int first = FirstNumberOfRun(level);
    auto& tweens = engine().system<platform::TweenScheduler>();

    currentBonusLevelProgressBox = nullptr;
    for (const auto& parent : bonusLevelBoxParents) {
        if (!parent) continue;
        tweens.KillTweensOf(*parent);
        // A punch killed halfway leaves the parent at an odd scale, and the next punch would start
        // from there.
        parent->SetLocalScale(glm::vec3(1.0f));
    }
    // Ended before the boxes are coloured below; a pulse still running would overwrite the new
    // colour of its box.
    bonusLevelProgressColorTween.Kill();

    for (std::size_t i = 0; i < bonusLevelProgressLevelNumberTexts.size(); ++i) {
        const int number = first + static_cast<int>(i);
        if (platform::Text* text = bonusLevelProgressLevelNumberTexts[i].get()) text->text = std::to_string(number);
        platform::Image* box = i < bonusLevelProgressBoxes.size() ? bonusLevelProgressBoxes[i].get() : nullptr;
        if (!box) continue;
        // The numbers are consecutive, so at most one box matches and a single tween handle and
        // box reference are enough.
        if (number == level && !animate) {
            currentBonusLevelProgressBox = box;
            DoBonusLevelProgressBoxPulse(true);
        } else {
            // After a win the level's own box comes here too and counts as achieved, because the
            // comparison includes the level itself.
            box->color = number <= level ? bonusLevelProgressAchievedColor : bonusLevelProgressUnachievedColor;
        }
    }

    if (!animate) return;
    // The offset in the run is the box index: level 7 in the run from 6 gives 1, the second box.
    const auto won = static_cast<std::size_t>(level - first);
    if (won < bonusLevelBoxParents.size() && bonusLevelBoxParents[won])
        tweens.PunchScale(*bonusLevelBoxParents[won], kWinPunch, kWinPunchSeconds, kWinPunchVibrato, kWinPunchElasticity)
            .SetUnscaled();
}

void BonusProgressStrip::DoBonusLevelProgressBoxPulse(bool direction) {
    bonusLevelProgressColorTween.Kill();
    platform::Image* box = currentBonusLevelProgressBox.get();
    if (!box) return;
    const glm::vec4& from = direction ? bonusLevelProgressCurrentColor1 : bonusLevelProgressCurrentColor2;
    const glm::vec4& to = direction ? bonusLevelProgressCurrentColor2 : bonusLevelProgressCurrentColor1;
    // Set outright, so each half starts from its exact colour whatever the box showed before. Two
    // halves of 0.5 seconds make one pulse per second.
    box->color = from;
    bonusLevelProgressColorTween = platform::ColorTo(engine().system<platform::TweenScheduler>(), *box, to, kPulseHalfSeconds)
                                       .SetEase(platform::Ease::InOutQuad)
                                       .SetUnscaled()
                                       .OnComplete([this, direction] { DoBonusLevelProgressBoxPulse(!direction); });
}

// Real time: the decoration keeps turning while the game clock is stopped.
void BonusProgressStrip::TurnSunburst() {
    if (game_.loading.enableBonusLevels && bonusLevelProgressSunburst)
        bonusLevelProgressSunburst->transform().Rotate(
            {0.0f, 0.0f, 1.0f}, kSunburstDegreesPerSecond * engine().clock().unscaledDeltaTime(), platform::Space::Self);
}

}  // namespace ballroute
