// A dark banner across the bottom of the game's screen with a line or two of text on it, drawn over
// every other canvas: what a contact sheet's picture shows.
#pragma once

#include <string>

#include "platform/core/handle.h"

namespace platform {
class Engine;
class Text;
}  // namespace platform

namespace ballroute {

class ContactSheetLabel {
public:
    explicit ContactSheetLabel(platform::Engine& engine);
    void SetText(const std::string& text);

private:
    platform::Ref<platform::Text> text_;
};

}  // namespace ballroute
