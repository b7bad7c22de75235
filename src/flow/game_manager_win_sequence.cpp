// The win sequence: the level's celebration, the stored progress, the coins and the next level.
#include "flow/game_manager.h"
#include "level/level_controller.h"

namespace ballroute {

void GameManager::DoLevelWinSequence() {
    if (currentLevel) currentLevel->OnLevelWon();
    PlaySound(SoundType::LevelWon);
    DoHaptic(platform::HapticKind::Success);
}

}  // namespace ballroute
