// The rewards a rewarded video can pay. Each name is also the placement the ad network is asked
// to show the video for.
#pragma once

#include <string_view>

namespace ballroute::reward_video {

inline constexpr std::string_view kSkipLevel = "Skip_Level";
inline constexpr std::string_view kEndLevelWinnings = "End_Level_Winnings";
inline constexpr std::string_view kShopSkin = "Shop_Skin";
inline constexpr std::string_view kShopMoney = "Shop_Money";

}  // namespace ballroute::reward_video
