// The plain values of an object in a template (name, tag, layer, active flag, local pose), as a
// record so that the field reader and writer handle them like component fields.
#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct PoseFields {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // written as Euler degrees
    glm::vec3 scale{1.0f};

    template <class V>
    void fields(V& v) {
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

struct ObjectFields {
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    PoseFields transform;

    template <class V>
    void fields(V& v) {
        v("name", name);
        v("tag", tag);
        v("layer", layer);
        v("active", active);
        v("transform", transform);
    }
};

}  // namespace platform
