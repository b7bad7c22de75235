// Physics layers and the one table that says which layers meet.
//
// Every object is on one of 32 layers (GameObject::layer). Two colliders can touch, or a trigger
// can see a collider, only when their layers meet in this table; raycasts choose layers with a
// bit mask of their own instead.
//
//   layer                       meets
//   0  default                  every layer
//   2  ignore raycast           every layer; left out of the default raycast mask
//   8  level surfaces, parts    every layer; the layer obstacle rays see (mask 256)
//   9  floor                    every layer except 11
//   10 balls                    every layer
//   11 balls inside a hole      every layer except 9: a ball drops through the floor but still
//                               meets the hole's walls (8) and its trigger volumes (0)
//   the rest                    every layer
#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerIgnoreRaycast = 2;
inline constexpr int kLayerLevel = 8;
inline constexpr int kLayerFloor = 9;
inline constexpr int kLayerBall = 10;
inline constexpr int kLayerBallInHole = 11;

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kLayerIgnoreRaycast);

// Row i holds the layers that layer i meets, one bit each; the table is symmetric.
inline constexpr std::array<std::uint32_t, 32> kLayerCollisionMatrix = [] {
    std::array<std::uint32_t, 32> rows{};
    rows.fill(kAllLayers);
    rows[kLayerFloor] &= ~(1u << kLayerBallInHole);
    rows[kLayerBallInHole] &= ~(1u << kLayerFloor);
    return rows;
}();

constexpr bool LayersCollide(int a, int b) { return ((kLayerCollisionMatrix[a & 31] >> (b & 31)) & 1u) != 0; }

}  // namespace platform
