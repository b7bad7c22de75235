// A level track: catalogue entries in playing order, played again from the start on every loop.
#pragma once

#include <string>
#include <vector>

#include "flow/level_loader.h"

namespace ballroute {

struct LevelLoaderTrack {
    std::string name;  // for people reading the catalogue; the game does not use it
    std::vector<LevelLoader> levels;

    template <class V>
    void fields(V& v) {
        v("name", name);
        v("levels", levels);
    }
};

}  // namespace ballroute
