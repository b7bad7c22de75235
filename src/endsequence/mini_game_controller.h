// The multiplier dial of the win panel: a hand sweeps back and forth across coloured segments,
// each offering a coin multiplier. The segment under the hand is lit and announced to the game
// manager, which writes its multiplier into the "Get X" button; pressing the button stops the
// hand and flashes the chosen segment while the rewarded video plays.
//
// The sweep and the flashing run on game time, so both stand still while the clock is stopped.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/interface_ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class Image;
class Transform;
}  // namespace platform

namespace ballroute {

class MiniGameHost;

class MiniGameController final : public platform::Component {
public:
    // One segment of the dial; the hand angle lies in it when endAngle <= angle <= startAngle.
    struct Segment {
        int multiplier = 2;
        float startAngle = 0.0f;
        float endAngle = 0.0f;
        glm::vec4 darkColor{1.0f};
        glm::vec4 highlightColor{1.0f};
        platform::Ref<platform::Image> segmentImage;

        template <class V>
        void fields(V& v) {
            v("multiplier", multiplier);
            v("startAngle", startAngle);
            v("endAngle", endAngle);
            v("darkColor", darkColor);
            v("highlightColor", highlightColor);
            v("segmentImage", segmentImage);
        }

        bool Contains(float angle) const { return angle <= startAngle && angle >= endAngle; }
    };

    // Its rotation about z is the hand's angle, in degrees.
    platform::Ref<platform::Transform> handPivot;
    // Tested in this order: an angle on a shared boundary belongs to the earlier segment.
    std::vector<Segment> segments;
    Segment activeSegment;
    int activeSegmentIndex = 0;
    // Seconds for one sweep from one end of the dial to the other.
    float cycleDuration = 1.0f;
    platform::Ease cycleEase = platform::Ease::InOutQuad;
    // The hand sweeps between +cycleAngle and -cycleAngle degrees.
    float cycleAngle = 40.0f;
    float segmentColorChangeDuration = 0.25f;
    platform::Ease segmentColorChangeEase = platform::Ease::InOutQuad;
    // false: the next sweep runs from +cycleAngle to -cycleAngle.
    bool cycleDirection = false;
    // false: the next flash step goes to the dark colour. Kept from one win to the next.
    bool segmentPulseDirection = false;

    // The game manager (found at creation) and the running sweep are not content.
    template <class V>
    void fields(V& v) {
        v("handPivot", handPivot);
        v("segments", segments);
        v("activeSegment", activeSegment);
        v("activeSegmentIndex", activeSegmentIndex);
        v("cycleDuration", cycleDuration);
        v("cycleEase", cycleEase);
        v("cycleAngle", cycleAngle);
        v("segmentColorChangeDuration", segmentColorChangeDuration);
        v("segmentColorChangeEase", segmentColorChangeEase);
        v("cycleDirection", cycleDirection);
        v("segmentPulseDirection", segmentPulseDirection);
    }

    void Awake() override;

    // Puts the hand at +cycleAngle, lights segment 0 and starts the endless sweep. The button
    // texts stay as the level load wrote them until the hand enters another segment.
    void StartMiniGame();
    // Stops the hand where it stands; the active segment stays readable.
    void StopMiniGame();
    // Flashes the active segment until the tweens on its image are killed.
    void PulseActiveSegment();

    // The first segment that holds the angle, or -1 when none does.
    static int SegmentIndexAt(const std::vector<Segment>& segments, float angle);

private:
    void StartCycle();
    void UpdateCycle(float value);
    void ActivateSegment(int index);
    void DeactivateSegment(int index);
    void SetHandAngle(float degrees);

    platform::InterfaceRef<MiniGameHost> gameManager;
    platform::TweenHandle cycleTween;
};

}  // namespace ballroute
