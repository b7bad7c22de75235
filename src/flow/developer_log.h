// The developer log: an on-screen text that the ad controller and the reward handling write to,
// one timestamped line per call or event, when the scene enables it. It keeps only the newest
// lines, so that a long session cannot grow it (and the text's layout) without limit.
#pragma once

#include <cstddef>
#include <string>

#include "flow/game_concern.h"
#include "platform/core/handle.h"

namespace platform {
class Text;
}

namespace ballroute {

class DeveloperLog final : public GameConcern {
public:
    using GameConcern::GameConcern;

    bool enableDebugText = false;
    platform::Ref<platform::Text> debugText;

    template <class V>
    void fields(V& v) {
        v("enableDebugText", enableDebugText);
        v("debugText", debugText);
    }

    static constexpr std::size_t kMaxLines = 200;
    static constexpr std::size_t kMaxCharacters = 32 * 1024;

    void WriteToDebugText(const std::string& message);
};

}  // namespace ballroute
