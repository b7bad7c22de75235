// The colours of one level, handed out by the game manager's colour-scheme cadence.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

namespace ballroute {

struct ColorScheme {
    glm::vec4 floorColor{1.0f};
    glm::vec4 partsColor{1.0f};
    // Handed to the scale-up turrets in order.
    std::vector<glm::vec4> ballColors;
    glm::vec4 splatColor{1.0f};
    glm::vec4 endSequenceBackgroundColor{1.0f};

    template <class V>
    void fields(V& v) {
        v("floorColor", floorColor);
        v("partsColor", partsColor);
        v("ballColors", ballColors);
        v("splatColor", splatColor);
        v("endSequenceBackgroundColor", endSequenceBackgroundColor);
    }
};

}  // namespace ballroute
