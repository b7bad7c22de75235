// The two kinds of ball turret, and the two kinds of receiver that report captures in shooter
// levels. The level controller and the holes need them without the whole turret.
#pragma once

#include <array>

#include "platform/resources/enum_names.h"

namespace ballroute {

enum class TurretMode { ScaleUp = 0, Shooter = 1 };

constexpr auto EnumNames(TurretMode) {
    return std::array{platform::EnumName<TurretMode>{TurretMode::ScaleUp, "ScaleUp"},
                      platform::EnumName<TurretMode>{TurretMode::Shooter, "Shooter"}};
}

enum class ReceiverMode { Bucket = 0, Pipe = 1 };

constexpr auto EnumNames(ReceiverMode) {
    return std::array{platform::EnumName<ReceiverMode>{ReceiverMode::Bucket, "Bucket"},
                      platform::EnumName<ReceiverMode>{ReceiverMode::Pipe, "Pipe"}};
}

}  // namespace ballroute
