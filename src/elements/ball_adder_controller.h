// A gate labelled "+N". The first ball through it makes the ball's shooter send N more balls
// behind the train; the label counts down with a pop as each one comes out and goes blank after
// the last. An adder acts once per level: a first ball without a shooter uses it up for nothing.
// The adder's own object carries the trigger volume.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/resources/field_range.h"
#include "platform/tween/ease.h"

namespace platform {
class Collider;
class MeshRenderer;
class TextMesh;
class Transform;
}  // namespace platform

namespace ballroute {

class LevelController;

class BallAdderController final : public platform::Component {
public:
    // Takes the level's part colour.
    platform::Ref<platform::MeshRenderer> outerMesh;
    platform::Ref<platform::TextMesh> counterText;
    // What pops when the count changes.
    platform::Ref<platform::Transform> scaler;
    // Balls to add; once hit, the count still to come.
    int numberOfBallsToAdd = 5;
    float scaleUpSize = 1.25f;
    float scaleDuration = 0.15f;
    platform::Ease scaleDownEase = platform::Ease::OutQuad;

    // Run-time state, not content.
    platform::Ref<LevelController> level;
    bool isHit = false;

    template <class V>
    void fields(V& v) {
        v("outerMesh", outerMesh);
        v("counterText", counterText);
        v("scaler", scaler);
        v("numberOfBallsToAdd", numberOfBallsToAdd, platform::Range(0, 1000));
        v("scaleUpSize", scaleUpSize, platform::Range(0.0f, 100.0f));
        v("scaleDuration", scaleDuration, platform::Range(0.0f, 60.0f));
        v("scaleDownEase", scaleDownEase);
    }

    void InitBallAdder(LevelController& owner);
    // The shooter's queue of clones after one more came out.
    void NotifyQueueSizeChange(int newQueueSize);

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace ballroute
