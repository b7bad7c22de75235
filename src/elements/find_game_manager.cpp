/*
 * Searches the scene by name on every call and caches nothing, so frequent callers should keep the
 * result.
 */
#include "elements/find_game_manager.h"

#include "flow/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace ballroute {

GameManager* FindGameManager(const platform::Scene& scene) {
    platform::GameObject* object = scene.Find("GameManager");
    return object ? object->GetComponent<GameManager>() : nullptr;
}

}  // namespace ballroute
