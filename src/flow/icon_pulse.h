// The pop of a counter's icon when its count goes up: it jumps to 1.25 times its size and eases
// back over half a second, on real time. A pop cuts short the one before it.
#pragma once

namespace platform {
class Transform;
class TweenScheduler;
}  // namespace platform

namespace ballroute {

void PulseIcon(platform::TweenScheduler& tweens, platform::Transform& icon);

}  // namespace ballroute
