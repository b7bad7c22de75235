// What the ad controller tells the game: its one reply per rewarded video, changes of
// availability, and the lines of the developer log. The game manager implements it.
#pragma once

#include <string>

namespace ballroute {

class RewardVideoHost {
public:
    virtual void RewardVideoFinalResponseEvent(bool rewardGiven) = 0;
    virtual void RewardVideoLoaded(bool isLoaded) = 0;
    virtual void WriteToDebugText(const std::string& message) = 0;

protected:
    ~RewardVideoHost() = default;
};

}  // namespace ballroute
