// A fixed scene that shows every feature of the renderer at known places: a coloured box, a
// ball, a line of 3D text, and a hole that a depth mask cuts out of the floor, with a ball
// lying in it. The render check draws it and tests pixels; `ballroute --scene render-check
// --screenshot FILE` writes it to a picture.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

class Scene;
class Camera;

struct RenderCheckScene {
    Camera* camera = nullptr;
    // Probe points, in world space, and the colours the objects were given.
    glm::vec3 boxTop{0.0f};
    glm::vec4 boxColor{0.0f};
    glm::vec3 ballCenter{0.0f};
    float ballRadius = 0.0f;
    glm::vec4 ballColor{0.0f};
    glm::vec3 floorPoint{0.0f};  // open floor, away from everything
    glm::vec3 shadowPoint{0.0f}; // floor in the box's shadow
    glm::vec4 floorColor{0.0f};
    glm::vec3 holeCenter{0.0f};  // on the floor plane, in the middle of the opening
    glm::vec3 holeBallTop{0.0f}; // top of the ball lying in the hole, below the floor
    glm::vec4 holeBallColor{0.0f};
    glm::vec3 textCenter{0.0f};
    glm::vec4 textColor{0.0f};
};

RenderCheckScene BuildRenderCheckScene(Scene& scene);

}  // namespace platform
