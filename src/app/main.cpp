// Entry point. The desktop window host lands with the renderer; until then the game runs on
// the headless host.
#include <cstdio>

#include "platform/core/engine.h"

int main() {
    platform::Engine engine;
    std::fprintf(stderr, "ballroute: no window host yet; running the headless host for one second\n");
    engine.RunFixedFrames(60);
    return 0;
}
