// The sun: light along its object's forward axis, with the ambient fill and shadow settings
// of the whole scene. The renderer uses the first active one.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace platform {

class DirectionalLight final : public Component {
public:
    // Tuned so that a surface facing the light shows about its own colour.
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 0.72f;
    // Hemisphere ambient: what faces up sees the sky, what faces down the ground.
    glm::vec3 skyAmbient{0.40f, 0.43f, 0.50f};
    glm::vec3 groundAmbient{0.24f, 0.22f, 0.22f};
    bool shadows = true;
    float shadowStrength = 0.8f;  // 0: no darkening, 1: no direct light in shadow
    float shadowDistance = 40.0f;  // from the camera; beyond it nothing casts shadows
    // Contact shade: the sides of things darken towards the ground they stand on (height groundY),
    // as the sky lights less of them there, over groundOcclusionHeight, by up to
    // groundOcclusionStrength. A height of 0 switches it off.
    float groundY = 0.0f;
    float groundOcclusionHeight = 0.0f;
    float groundOcclusionStrength = 0.45f;

    template <class V> void fields(V& v) {
        v("color", color);
        v("intensity", intensity);
        v("skyAmbient", skyAmbient);
        v("groundAmbient", groundAmbient);
        v("shadows", shadows);
        v("shadowStrength", shadowStrength);
        v("shadowDistance", shadowDistance);
        v("groundY", groundY);
        v("groundOcclusionHeight", groundOcclusionHeight);
        v("groundOcclusionStrength", groundOcclusionStrength);
    }
};

}  // namespace platform
