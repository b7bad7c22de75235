// The coin and gem counters of the HUD: the counts the player owns as shown and spent in this
// run, and their icons. The stored counts are written where the game says so.
#pragma once

#include "flow/game_concern.h"
#include "platform/core/handle.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace ballroute {

class CoinCounters final : public GameConcern {
public:
    using GameConcern::GameConcern;

    platform::Ref<platform::Image> coinCountImage;
    platform::Ref<platform::Image> gemCountImage;
    platform::Ref<platform::Text> coinCountText;
    platform::Ref<platform::Text> gemCountText;

    // Run-time state, not content.
    int currentCoinCount = 0;
    int currentGemCount = 0;

    template <class V>
    void fields(V& v) {
        v("coinCountImage", coinCountImage);
        v("gemCountImage", gemCountImage);
        v("coinCountText", coinCountText);
        v("gemCountText", gemCountText);
    }

    void SetCoinCount(int newCount);
    void SetGemCount(int newCount);
    int GetEarnedCoinCount() const { return currentCoinCount; }
    int GetEarnedGemCount() const { return currentGemCount; }
    void PulseCoinCountImage();
    // Adds coins to the stored count at once.
    void AddCoinWinnings(int wonCount);
};

}  // namespace ballroute
