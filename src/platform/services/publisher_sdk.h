// The publisher's SDK as the game sees it: it must report ready before the first level starts,
// and it is told of every level start, win and failure. Win and failure notifications hand it
// a continuation that it calls exactly once, when the game may go on.
//
// The desktop build runs our own implementation (desktop_publisher_sdk.h); a phone host swaps
// in the real SDK behind this interface.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/event.h"

namespace platform {

class PublisherSdk {
public:
    virtual ~PublisherSdk() = default;

    virtual void Initialize() = 0;
    virtual void LevelStarted(int levelNumber, std::string_view levelName) = 0;
    virtual void LevelCompleted(int levelNumber, std::function<void()> continuation, std::string_view levelName) = 0;
    virtual void LevelFailed(int levelNumber, std::function<void()> continuation, std::string_view levelName) = 0;
    virtual void OpenPrivacyPolicy() = 0;

    // After Initialize: loaded (success flag, error text when it failed), then ready.
    Event<bool, const std::string&> loaded;
    Event<> ready;
};

}  // namespace platform
