// The source of a level's balls. A scale-up turret sits sunk in the floor: at Go its inner
// assembly rises, its guns grow, its share of the balls appears in a ring above it, each ball
// growing while it starts to fall, and the assembly sinks back. A shooter fires its share one
// ball at a time from its first firing point, keeps the balls it fired as a train that ball
// adders can lengthen, and closes its pipe-end cover once it has run dry.
//
// All of a turret's timing is real time: its tweens and delayed calls ignore the time scale and
// the shot timer reads the real time since start-up.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "elements/ball_adder_controller.h"
#include "elements/ball_controller.h"
#include "elements/pipe_end_cover_controller.h"
#include "elements/turret_mode.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/physics_layers.h"
#include "platform/tween/ease.h"

namespace platform {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace platform

namespace ballroute {

class LevelController;

class BallTurretController final : public platform::Component {
public:
    using ReceiverMode = ballroute::ReceiverMode;

    // Where the clones of a train start: the tail of the train when cloning began.
    struct CloneBallData {
        // The newest ball of the train; the next clone waits until it is far enough away.
        platform::Ref<BallController> lastBall;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec3 angularVelocity{0.0f};
        platform::Ref<BallAdderController> callingAdder;

        template <class V>
        void fields(V& v) {
            v("lastBall", lastBall);
            v("position", position);
            v("rotation", rotation);
            v("velocity", velocity);
            v("angularVelocity", angularVelocity);
            v("callingAdder", callingAdder);
        }
    };

    TurretMode mode = TurretMode::ScaleUp;
    bool isSequenceTransition = false;
    platform::Ref<platform::Transform> receiverPosition;
    platform::Ref<platform::Transform> transitionEndPosition;
    int transitionSequenceNumber = 0;
    platform::Ref<platform::Transform> innerAssembly;
    // Markers: the lowered one's world position is the assembly's rest position; only the
    // deployed one's height counts.
    platform::Ref<platform::Transform> innerLoweredPosition;
    platform::Ref<platform::Transform> innerDeployedPosition;
    // Grow in local y from 0 to 1.
    std::vector<platform::Ref<platform::Transform>> guns;
    // A shooter fires from the first, along its forward axis.
    std::vector<platform::Ref<platform::Transform>> firingPoints;
    // Origins and forward axes of the rays that find parts blocking the turret.
    std::vector<platform::Ref<platform::Transform>> raycasts;
    // Turns about its own up axis between balls, so that scaleEndPoint walks round a circle.
    platform::Ref<platform::Transform> scaleRotator;
    platform::Ref<platform::Transform> scaleEndPoint;
    float scaleUpDelaySeconds = 0.2f;
    float scaleUpDuration = 0.2f;
    float startingScale = 0.0f;
    platform::Ease scaleUpEase = platform::Ease::Linear;
    // Oldest first.
    std::vector<platform::Ref<BallController>> ballsOwnedByTurret;
    // The spacing of the train, measured at the second shot; clones keep it.
    float distanceBetweenBalls = 1.0f;
    // Launch speed at time scale 1, units per second.
    float shotForce = 100.0f;
    float shotFrequency = 0.25f;
    float nextShotTime = 0.0f;  // real time since the volley began
    float innerAssemblyRiseDuration = 0.25f;
    platform::Ease innerAssemblyRiseEase = platform::Ease::InOutQuad;
    // Also the wait before the assembly lowers.
    float gunScalePredelay = 0.25f;
    // Also paces the deploy and undeploy steps.
    float gunScaleDuration = 0.25f;
    platform::Ease gunScaleEase = platform::Ease::InOutQuad;
    std::vector<platform::Ref<platform::MeshRenderer>> colorMeshes;
    CloneBallData nextBallData;
    bool ballCloneInProgress = false;
    int ballClonesInQueue = 0;
    platform::Ref<LevelController> level;
    int layerMask = 1 << platform::kLayerLevel;
    int shooterBallCount = 0;
    int currentShooterBallCount = 0;
    glm::vec4 shooterBallColor{1.0f};
    bool firingEnabled = false;
    platform::Ref<PipeEndCoverController> pipeEndCover;

    template <class V>
    void fields(V& v) {
        v("mode", mode);
        v("isSequenceTransition", isSequenceTransition);
        v("receiverPosition", receiverPosition);
        v("transitionEndPosition", transitionEndPosition);
        v("transitionSequenceNumber", transitionSequenceNumber);
        v("innerAssembly", innerAssembly);
        v("innerLoweredPosition", innerLoweredPosition);
        v("innerDeployedPosition", innerDeployedPosition);
        v("guns", guns);
        v("firingPoints", firingPoints);
        v("raycasts", raycasts);
        v("scaleRotator", scaleRotator);
        v("scaleEndPoint", scaleEndPoint);
        v("scaleUpDelaySeconds", scaleUpDelaySeconds);
        v("scaleUpDuration", scaleUpDuration);
        v("startingScale", startingScale);
        v("scaleUpEase", scaleUpEase);
        v("ballsOwnedByTurret", ballsOwnedByTurret);
        v("distanceBetweenBalls", distanceBetweenBalls);
        v("shotForce", shotForce);
        v("shotFrequency", shotFrequency);
        v("nextShotTime", nextShotTime);
        v("innerAssemblyRiseDuration", innerAssemblyRiseDuration);
        v("innerAssemblyRiseEase", innerAssemblyRiseEase);
        v("gunScalePredelay", gunScalePredelay);
        v("gunScaleDuration", gunScaleDuration);
        v("gunScaleEase", gunScaleEase);
        v("colorMeshes", colorMeshes);
        v("nextBallData", nextBallData);
        v("ballCloneInProgress", ballCloneInProgress);
        v("ballClonesInQueue", ballClonesInQueue);
        v("level", level);
        v("layerMask", layerMask);
        v("shooterBallCount", shooterBallCount);
        v("currentShooterBallCount", currentShooterBallCount);
        v("shooterBallColor", shooterBallColor);
        v("firingEnabled", firingEnabled);
        v("pipeEndCover", pipeEndCover);
    }

    void InitTurret(LevelController& owner, float scaleUpDelay, float scaleUpTime);
    // Shares the level's balls among its shooters; the remainder is never fired.
    void SetUpShooter();
    // Starts the turret after delay seconds of real time.
    void Deploy(float delay);
    // Puts a scale-up turret's share of the balls in its ring; each starts growing and falling in
    // turn.
    void DeployAndScaleBalls();
    // One ball, or the end of the run once every ball has gone.
    void FireShot();
    void CancelShooter();
    // True when a movable part stands in front of one of the rays; that part flashes.
    bool CheckRaycasts();
    void OnBallReceivedInBucket();
    void OnBallReceivedInPipe(platform::GameObject& ball);
    void DisownBall(BallController& ball);
    // Queues count clones of the train's last ball; a request while cloning lengthens the queue
    // (and leaves the first caller as the one that is told of it).
    void CloneLastBall(int count, BallAdderController* callingAdder);

    // The shot timer, then at most one clone.
    void Update() override;

private:
    void DeployStep0();
    void DeployStep1();
    void DeployStep2();
    void UndeployStep0();
    void UndeployStep1();
    void UndeployStep2();
    void CloneNextBall();

    // Real seconds since the volley began, summed frame by frame: the time since start-up would
    // round differently the longer the game has run, and move a shot by a frame.
    double shotClock_ = 0.0;
};

}  // namespace ballroute
