/*
 * Gives concerns short access to the engine, settings store and publisher SDK through their owning
 * game manager.
 */
#include "flow/game_concern.h"

#include "flow/game_manager.h"

namespace ballroute {

platform::Engine& GameConcern::engine() const { return game_.engine(); }

platform::SettingsStore& GameConcern::settings() const { return game_.settings(); }

platform::PublisherSdk& GameConcern::publisherSdk() const { return game_.publisherSdk(); }

}  // namespace ballroute
