// The ad controller's replies. Paying the reward of the video in progress belongs to the reward
// rules of the win, fail and shop panels, which come with those panels.
#include "flow/game_manager.h"

namespace ballroute {

void GameManager::RewardVideoFinalResponseEvent(bool rewardGiven) { rewardVideoReplied.Invoke(rewardGiven); }

// Availability changes need no answer: the panels ask the ad controller when they open.
void GameManager::RewardVideoLoaded(bool) {}

}  // namespace ballroute
