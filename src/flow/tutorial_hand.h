// The tutorial hand on the interface: it fades in with each tutorial step and follows the step's
// touch point, and once the tutorial is complete on a level that hides Go until solved, it shows
// the Go button and strokes over it every 2 s until Go is pressed or a step re-opens.
#pragma once

#include "flow/game_concern.h"

namespace ballroute {

class TutorialController;

class TutorialHand final : public GameConcern {
public:
    using GameConcern::GameConcern;

    template <class V>
    void fields(V&) {}

    // The tutorial of the level being played, if it has one.
    TutorialController* CurrentTutorial() const;
    // At level load: on the first pass, a level with an enabled tutorial hides Go, shows the hand
    // and starts the tutorial; any other level hides the hand.
    void StartLevelTutorial();
    void ShowTutorialHand();
    void OnStartTutorialStep();
    void OnTutorialStepsComplete();
    void AnimateTutorialHandOverGoButton();
    void DoGoButtonTutorialHandMoveCycle();
    // Every frame: the hand on the screen point of the tutorial's touch point.
    void FollowTouchPoint();
    // Go: the hand goes and the tutorial stops for good.
    void StopForGo();
    // A drag begins: the shown step and the hand hide until the move is done.
    void HideForDrag();
    // Whether a finished move leaves Go to the tutorial (first pass, enabled, hides Go).
    bool TutorialHidesGo() const;

private:
    void KillHandMotion();
};

}  // namespace ballroute
