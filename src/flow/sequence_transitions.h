// Shooter levels from the game's side: the pipe-end covers the level asks for, the camera rig's
// slide from one sequence to the next, and handing the parts and Go back to the player when the
// next sequence waits. The slide runs on game time and belongs to the level being played: the
// reset before the next level cancels it, so its completion never reaches a level that is gone.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "flow/game_concern.h"
#include "platform/resources/field_range.h"
#include "platform/resources/template_ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace ballroute {

class LevelController;
class PipeEndCoverController;

class SequenceTransitions final : public GameConcern {
public:
    using GameConcern::GameConcern;

    platform::TemplateRef pipeEndCoverPrefab;
    float sequenceTransitionDuration = 1.0f;
    platform::Ease sequenceTransitionEase = platform::Ease::InOutQuad;

    template <class V>
    void fields(V& v) {
        v("pipeEndCoverPrefab", pipeEndCoverPrefab);
        v("sequenceTransitionDuration", sequenceTransitionDuration, platform::Range(0.0f, 60.0f));
        v("sequenceTransitionEase", sequenceTransitionEase);
    }

    // A copy of the cover template under the level's root; null without a template or when the
    // template carries no cover.
    PipeEndCoverController* InstantiatePipeEndCover(LevelController& level);
    glm::vec3 CameraBasePosition() const;
    void SlideCameraBaseTo(const glm::vec3& position, std::function<void()> arrived);
    // The next sequence waits for the player: parts move again and Go can be pressed again.
    void AllowPlayForNextSequence();
    // The reset before every level.
    void CancelSlide();

private:
    platform::TweenHandle slide_;
};

}  // namespace ballroute
