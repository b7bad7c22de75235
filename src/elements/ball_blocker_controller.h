// A block labelled "-N" that swallows the balls touching it until it has taken N; then it bursts
// and lets the rest pass. Every swallowed ball is one capture fewer that the level waits for, so
// a blocker that eats the last counted ball fails the level. The blocker's own object carries
// the trigger volume.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/resources/field_range.h"
#include "platform/tween/ease.h"

namespace platform {
class Collider;
class GameObject;
class MeshRenderer;
class TextMesh;
}  // namespace platform

namespace ballroute {

class LevelController;

class BallBlockerController final : public platform::Component {
public:
    platform::Ref<platform::MeshRenderer> mesh;
    platform::Ref<platform::TextMesh> numberText;
    // Optional: shown when the block breaks.
    platform::Ref<platform::GameObject> particles;
    // Balls still to swallow.
    int blockCount = 10;
    float scaleOnHit = 1.15f;
    float scaleDownDuration = 0.2f;
    platform::Ease scaleDownEase = platform::Ease::OutQuad;

    // Run-time state, not content.
    platform::Ref<LevelController> level;

    template <class V>
    void fields(V& v) {
        v("mesh", mesh);
        v("numberText", numberText);
        v("particles", particles);
        v("blockCount", blockCount, platform::Range(0, 1000));
        v("scaleOnHit", scaleOnHit, platform::Range(0.0f, 100.0f));
        v("scaleDownDuration", scaleDownDuration, platform::Range(0.0f, 60.0f));
        v("scaleDownEase", scaleDownEase);
    }

    void InitBallBlocker(LevelController& owner);

    void OnTriggerEnter(platform::Collider& other) override;

private:
    void WriteLabel();
    void Break();
};

}  // namespace ballroute
