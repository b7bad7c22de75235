// One catalogue of skins (the floor's, the parts' or the balls'), as content: the root of a
// template under skins/ carries it. Entry 0 is the default look, owned from the start; entry i
// belongs to skin button i of the shop's grid.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "skins/skin_controller.h"

namespace ballroute {

class SkinCatalogue final : public platform::Component {
public:
    SkinController::SkinType skinType = SkinController::SkinType::Floor;
    std::vector<SkinController> skins;

    template <class V>
    void fields(V& v) {
        v("skinType", skinType);
        v("skins", skins);
    }
};

}  // namespace ballroute
