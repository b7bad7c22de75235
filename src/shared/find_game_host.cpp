/*
 * Finds the game manager's object by its fixed scene name.
 */
#include "shared/find_game_host.h"

#include "platform/core/scene.h"

namespace ballroute {

platform::GameObject* FindGameManagerObject(const platform::Scene& scene) { return scene.Find("GameManager"); }

}  // namespace ballroute
