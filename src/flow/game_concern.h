// The base of each concern of the game manager: one part of its work with its own state,
// operations and content fields. A concern lives inside the game manager, which visits its
// fields under their flat names on the scene's "GameManager" object, and it reaches the other
// concerns through the game manager.
#pragma once

namespace platform {
class Engine;
class PublisherSdk;
class SettingsStore;
}  // namespace platform

namespace ballroute {

class GameManager;

class GameConcern {
public:
    explicit GameConcern(GameManager& game) : game_(game) {}
    GameConcern(const GameConcern&) = delete;
    GameConcern& operator=(const GameConcern&) = delete;

protected:
    ~GameConcern() = default;

    platform::Engine& engine() const;
    platform::SettingsStore& settings() const;
    platform::PublisherSdk& publisherSdk() const;

    GameManager& game_;
};

}  // namespace ballroute
