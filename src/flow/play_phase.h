// The play phase: Go, the run of the balls, and the one outcome each level ends with. Wins and
// failures are first announced to the publisher SDK; the game changes its state only in the
// continuation the SDK calls back.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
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

class PlayPhase final : public GameConcern {
public:
    using GameConcern::GameConcern;

    bool enableAutoComplete = false;
    std::vector<platform::Ref<platform::Transform>> splatGroups;
    platform::Ref<platform::Image> GoButton;
    platform::Ref<platform::Image> skipButton;
    platform::Ref<platform::Text> tryAgainTextButton;
    platform::Ref<platform::Image> panelFail;
    platform::Ref<platform::Text> failSubText;
    // Shown while the balls run.
    platform::Ref<platform::GameObject> topCollider;
    float panelBackgroundAlpha = 0.92f;
    // Also the fade duration of the fail panel's background, in seconds.
    float skipRvTextOpacity = 0.6f;
    float skipRvTextDelayTime = 1.0f;
    float bombExplosionForce = 20.0f;

    // Run-time state, not content.
    platform::TweenHandle loseTryAgainDelay;
    bool goButtonPressed = false;
    int ballsFiredThisLevel = 0;
    bool levelCompleted = false;
    bool levelFailed = false;
    int lossCount = 0;

    template <class V>
    void fields(V& v) {
        v("enableAutoComplete", enableAutoComplete);
        v("splatGroups", splatGroups);
        v("GoButton", GoButton);
        v("skipButton", skipButton);
        v("tryAgainTextButton", tryAgainTextButton);
        v("panelFail", panelFail);
        v("failSubText", failSubText);
        v("topCollider", topCollider);
        v("panelBackgroundAlpha", panelBackgroundAlpha);
        v("skipRvTextOpacity", skipRvTextOpacity);
        v("skipRvTextDelayTime", skipRvTextDelayTime);
        v("bombExplosionForce", bombExplosionForce);
    }

    void OnGoButtonPressed();
    void DeployTurrets();
    // Every physics step: shooter balls are held at the level's constant speed.
    void FixedUpdate();
    void AddToBallsFiredThisLevelCount();
    void OnBallEscaped();
    void OnBallHitObstacle();
    // False when ignored: the parts stood in a solved position at Go.
    bool OnBombHit(const glm::vec3& position);
    void OnGemHit();
    void OnLastBallFired();
    void OnLevelComplete();
    void OnLevelFail();
    void OnRetryLevelButtonPressed();
    void OnRestartLeveButtonPressed();
    bool IsLevelComplete();
    void DeactivateBallForColliderPenetration(platform::GameObject& ball);
    void ShowSplats(bool show, int splatID, const glm::vec4& color);

private:
    void ResetFromFailedGo();
    // The publisher SDK's continuations of the outcome notifications.
    void TesselLevelComplete();
    void TesselLevelFailed();
};

}  // namespace ballroute
