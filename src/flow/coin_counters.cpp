/*
 * Keeps the displayed coin and gem counts, the counter texts and the shop's figures in step.
 * SetCoinCount and SetGemCount change only what is shown; AddCoinWinnings is the one that writes
 * the stored total, and it then shows its result through SetCoinCount.
 */
#include "flow/coin_counters.h"

#include <string>

#include "flow/game_manager.h"
#include "flow/icon_pulse.h"
#include "flow/stored_progress.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {

void CoinCounters::SetCoinCount(int newCount) {
    currentCoinCount = newCount;
    if (coinCountText) coinCountText->text = std::to_string(newCount);
    game_.shop.ShowCoinCount(newCount);
    game_.shop.UpdateSkinProgressControls();
}

void CoinCounters::SetGemCount(int newCount) {
    currentGemCount = newCount;
    if (gemCountText) gemCountText->text = std::to_string(newCount);
    game_.shop.ShowGemCount(newCount);
}

void CoinCounters::PulseCoinCountImage() {
    if (coinCountImage) PulseIcon(engine().system<platform::TweenScheduler>(), coinCountImage->transform());
}

void CoinCounters::AddCoinWinnings(int wonCount) {
    platform::SettingsStore& store = settings();
    // The total starts from the store, not from currentCoinCount, which can lag behind. With 40
    // stored, 10 won and 10 still to show, the store goes to 50 while the counter stays at 40.
    const int total = stored::Read(store, stored::kCoinCount) + wonCount;
    stored::Write(store, stored::kCoinCount, total);
    // The store may hold won coins that are still on their way to the counter.
    SetCoinCount(total - game_.win.winCoinsToShow);
    game_.shop.RefreshSkinsUI(false);
    game_.shop.RefreshTabs();
}

}  // namespace ballroute
