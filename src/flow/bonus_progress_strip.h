// The bonus-progress strip of the win panel: the numbers of the current run of five levels (the
// fifth a bonus level), the levels passed, and the current one pulsing, or punched once it is won.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "flow/game_concern.h"
#include "platform/core/handle.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace ballroute {

class BonusProgressStrip final : public GameConcern {
public:
    using GameConcern::GameConcern;

    platform::Ref<platform::GameObject> bonusLevelProgressControlsContainer;
    glm::vec4 bonusLevelProgressUnachievedColor{1.0f};
    glm::vec4 bonusLevelProgressAchievedColor{1.0f};
    // The current level's box pulses between these two.
    glm::vec4 bonusLevelProgressCurrentColor1{1.0f};
    glm::vec4 bonusLevelProgressCurrentColor2{1.0f};
    std::vector<platform::Ref<platform::Image>> bonusLevelProgressBoxes;
    // One per box: the strip has as many boxes as number texts.
    std::vector<platform::Ref<platform::Text>> bonusLevelProgressLevelNumberTexts;
    // What the win punch scales, one per box.
    std::vector<platform::Ref<platform::Transform>> bonusLevelBoxParents;
    platform::Ref<platform::Image> bonusLevelProgressSunburst;

    // Run-time state, not content.
    platform::TweenHandle bonusLevelProgressColorTween;
    platform::Ref<platform::Image> currentBonusLevelProgressBox;

    template <class V>
    void fields(V& v) {
        v("bonusLevelProgressControlsContainer", bonusLevelProgressControlsContainer);
        v("bonusLevelProgressUnachievedColor", bonusLevelProgressUnachievedColor);
        v("bonusLevelProgressAchievedColor", bonusLevelProgressAchievedColor);
        v("bonusLevelProgressCurrentColor1", bonusLevelProgressCurrentColor1);
        v("bonusLevelProgressCurrentColor2", bonusLevelProgressCurrentColor2);
        v("bonusLevelProgressBoxes", bonusLevelProgressBoxes);
        v("bonusLevelProgressLevelNumberTexts", bonusLevelProgressLevelNumberTexts);
        v("bonusLevelBoxParents", bonusLevelBoxParents);
        v("bonusLevelProgressSunburst", bonusLevelProgressSunburst);
    }

    // The strip for the level being played; animate: it has just been won.
    void SetBonusLevelProgressCount(bool animate);
    // Every frame once the game runs.
    void TurnSunburst();

private:
    void DoBonusLevelProgressBoxPulse(bool direction);
};

}  // namespace ballroute
