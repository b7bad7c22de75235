// [Camera] Screen points and rays against the engine's conventions (pixels, origin top left).
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

using namespace platform;

namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        screen = &engine.AddSystem(std::make_unique<Screen>(540, 960));
        GameObject& object = engine.scene().CreateGameObject("Camera");
        object.transform().SetPosition({1.0f, 12.0f, -9.0f});
        object.transform().LookAt({0.0f, 0.0f, 1.0f});
        camera = &object.AddComponent<Camera>();
    }
    Engine engine;
    Screen* screen = nullptr;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(CameraTest, WorldToScreenAndBackRoundTrip) {
    const glm::vec3 points[] = {{0, 0, 1}, {-3, 0, 4}, {2.5f, 1.5f, -2}, {0.3f, -0.7f, 8}};
    for (const glm::vec3& p : points) {
        const glm::vec3 s = camera->WorldToScreenPoint(p);
        const glm::vec3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
        // The ray through the screen point passes through the world point.
        const Ray ray = camera->ScreenPointToRay(glm::vec2(s));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const float along = glm::dot(p - ray.origin, ray.direction);
        EXPECT_NEAR(glm::length(ray.GetPoint(along) - p), 0.0f, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenOriginIsTopLeftAndDepthIsDistanceAlongTheView) {
    // The point looked at lands in the middle, at its distance along the forward axis.
    const glm::vec3 target{0.0f, 0.0f, 1.0f};
    const glm::vec3 centre = camera->WorldToScreenPoint(target);
    EXPECT_NEAR(centre.x, 270.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-2f);
    EXPECT_NEAR(centre.z, glm::length(target - camera->transform().position()), 1e-3f);
    // Up in the world (towards the camera's up) is up on screen: a smaller y.
    const glm::vec3 above = camera->WorldToScreenPoint(target + camera->transform().up());
    EXPECT_LT(above.y, centre.y);
    const glm::vec3 right = camera->WorldToScreenPoint(target + camera->transform().right());
    EXPECT_GT(right.x, centre.x);
    EXPECT_LT(camera->WorldToScreenPoint(camera->transform().position() - camera->transform().forward()).z, 0.0f);
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndFollowsThePortraitAspect) {
    camera->transform().SetPosition({0.0f, 0.0f, 0.0f});
    camera->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    camera->fieldOfView = 90.0f;
    // At distance 1 a 90 degree vertical view spans y from -1 to 1: the top edge is y = 1.
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, 1.0f, 1.0f}).y, 0.0f, 1e-3f);
    // Horizontally it spans only the aspect (540 / 960) of that.
    EXPECT_NEAR(camera->WorldToScreenPoint({540.0f / 960.0f, 0.0f, 1.0f}).x, 540.0f, 1e-2f);
    // A landscape screen widens the view, never the height.
    screen->SetSize(960, 540);
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, 1.0f, 1.0f}).y, 0.0f, 1e-3f);
    EXPECT_NEAR(camera->WorldToScreenPoint({960.0f / 540.0f, 0.0f, 1.0f}).x, 960.0f, 1e-2f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
    const Ray ray = camera->ScreenPointToRay({270.0f, 480.0f});
    const glm::vec3 eye = camera->transform().position();
    EXPECT_NEAR(glm::dot(ray.origin - eye, camera->transform().forward()), camera->nearClipPlane, 1e-4f);
    EXPECT_NEAR(glm::dot(ray.direction, camera->transform().forward()), 1.0f, 1e-5f);
}
