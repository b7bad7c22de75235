// The end-sequence chute: after some wins the balls still in play tumble down it through an
// obstacle set while the player slides a bucket at its far end to catch them. It slides in under
// the balls, holds them behind a door until the first touch, counts the catches against a goal on
// a counter and a bar, and pays coins for the goal and for the catches beyond it, one coin at a
// time. The game manager (through MiniGameHost) turns gravity, moves the camera, drags the bucket
// and decides when the sequence ends.
//
// The chute's slide and the theme's pieces move on game time.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/interface_ref.h"
#include "platform/resources/field_range.h"

namespace platform {
class Collider;
class GameObject;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace platform

namespace ballroute {

class EndSequenceObstacleSetController;
class LevelController;
class MiniGameHost;

// Coins due for a catch count: none below the goal, then coinsOnGoalMet and one more for every
// ballsPerExtraCoin above it (none when that is 0 or less).
int EndSequenceCoinsDue(int caught, int goal, int coinsOnGoalMet, int ballsPerExtraCoin);

class EndSequenceChuteController final : public platform::Component {
public:
    // A set placed in the scene puts the chute in test mode: it is used every time and never
    // destroyed.
    platform::Ref<EndSequenceObstacleSetController> currentObstacleSet;
    // Hides goal, counter and bar; coins are still paid.
    bool disableGoalMode = false;
    // Resource names under "obstacle-sets/", in the order the end sequences use them.
    std::vector<std::string> obstacleSetNames;
    // The chute's body, in the level's part colour.
    std::vector<platform::Ref<platform::MeshRenderer>> meshes;
    // Hidden while the chute slides in.
    std::vector<platform::Ref<platform::Collider>> colliders;
    // Where the camera base goes.
    platform::Ref<platform::Transform> cameraPosition;
    // World z where the chute waits, and where it stands during the end sequence.
    float startPosition = -30.0f;
    float activePosition = -13.0f;
    platform::Ref<platform::MeshRenderer> backgroundPlaneMesh;
    platform::Ref<platform::Transform> chuteRightSide;
    platform::Ref<platform::Transform> chuteLeftSide;
    // Moved along world x by the player, between the boundaries' world x.
    platform::Ref<platform::Transform> bucket;
    platform::Ref<platform::Transform> bucketLeftBoundary;
    platform::Ref<platform::Transform> bucketRightBoundary;
    platform::Ref<platform::Transform> coinStartPoint;
    // Its local z scale is the fill: the catch count / 100.
    platform::Ref<platform::Transform> barChartFill;
    platform::Ref<platform::GameObject> barChartContainer;
    platform::Ref<platform::TextMesh> percentText;
    platform::Ref<platform::TextMesh> goalText;
    glm::vec4 GoalNotMetTextColor{1.0f};
    glm::vec4 GoalMetTextColor{1.0f};
    platform::Ref<platform::SpriteRenderer> goalCheckSprite;
    platform::Ref<platform::Transform> door;
    platform::Ref<platform::MeshRenderer> doorMesh;
    // World x to which the theme's side pieces move out.
    float xDistanceToMoveThemeParts = 20.0f;
    // Share of the way to its target the bucket moves per drag frame.
    float bucketPositionLerp = 0.5f;

    // Run-time state, not content.
    std::string basePath = "obstacle-sets/";
    bool isInTestMode = false;
    int goal = 50;
    bool goalMet = false;
    int currentCoinRewardCount = 0;
    float minTimeBetweenCoinRewards = 0.05f;
    double nextCoinRewardTime = 0.0;
    int coinRewardInitialGoal = 100;
    int coinRewardOnGoalMet = 5;
    int coinRewardForRemainingBalls = 15;
    int rewardCoinEveryNBallsAfterGoal = 25;

    template <class V>
    void fields(V& v) {
        v("currentObstacleSet", currentObstacleSet);
        v("disableGoalMode", disableGoalMode);
        v("obstacleSetNames", obstacleSetNames);
        v("meshes", meshes);
        v("colliders", colliders);
        v("cameraPosition", cameraPosition);
        v("startPosition", startPosition, platform::Range(-1000.0f, 1000.0f));
        v("activePosition", activePosition, platform::Range(-1000.0f, 1000.0f));
        v("backgroundPlaneMesh", backgroundPlaneMesh);
        v("chuteRightSide", chuteRightSide);
        v("chuteLeftSide", chuteLeftSide);
        v("bucket", bucket);
        v("bucketLeftBoundary", bucketLeftBoundary);
        v("bucketRightBoundary", bucketRightBoundary);
        v("coinStartPoint", coinStartPoint);
        v("barChartFill", barChartFill);
        v("barChartContainer", barChartContainer);
        v("percentText", percentText);
        v("goalText", goalText);
        v("GoalNotMetTextColor", GoalNotMetTextColor);
        v("GoalMetTextColor", GoalMetTextColor);
        v("goalCheckSprite", goalCheckSprite);
        v("door", door);
        v("doorMesh", doorMesh);
        v("xDistanceToMoveThemeParts", xDistanceToMoveThemeParts, platform::Range(-1000.0f, 1000.0f));
        v("bucketPositionLerp", bucketPositionLerp, platform::Range(0.0f, 1.0f));
    }

    void Awake() override;

    // Resets and dresses the chute for the level and loads the next obstacle set.
    void PrepareForLevel(LevelController& level);
    // Slides the chute in; once in place it tells the game manager.
    void SetToActivePosition();
    // Side walls at x = +-width / 2.
    void SetChuteWidth(float width);
    // A new catch count: counter, bar, goal effects and at most one coin.
    void SetBucketValue(int capturedBallsCount);
    int GetTargetRewardCount(int capturedBallCount) const;
    // Releases the balls.
    void OpenChuteDoor();
    // Removes the loaded set (never the one of test mode); the next end sequence loads the next.
    void DestroyObstacleSet();

    // The bucket's world x limits.
    float BucketMinX() const;
    float BucketMaxX() const;

private:
    void LoadNextObstacleSet(LevelController& level);
    void OnActivePositionSet();
    void PayOneCoin();
    void ShowGoalMet();
    void ShowColliders(bool shown);

    platform::InterfaceRef<MiniGameHost> gameManager;
    platform::Ref<LevelController> preparedLevel_;
};

}  // namespace ballroute
