// [Transform] Maths against the engine's conventions.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"

using platform::Space;
using platform::Transform;

namespace {

// The tolerance is absolute and applies to each component, so a failure names the axis that is
// off.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Takes the shorter way round between two angles in degrees: 359.9 and 0.1 differ by 359.8, which
// becomes 360 - 359.8 = 0.2.
float AngleDelta(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

class TransformTest : public ::testing::Test {
protected:
    // The scene keeps the object and the caller gets a reference to its transform. Names may
    // repeat, as the round-trip test makes several objects called "t".
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return engine.scene().CreateGameObject(name, parent).transform();
    }
    // GoogleTest builds a new fixture for each test, so objects never carry over from one test to
    // the next.
    platform::Engine engine;
};

TEST_F(TransformTest, PositiveYawTurnsForwardTowardsRight) {
    Transform& t = Make("t");
    t.SetEulerAngles({0.0f, 90.0f, 0.0f});
    ExpectVec(t.forward(), {1.0f, 0.0f, 0.0f});
    ExpectVec(t.right(), {0.0f, 0.0f, -1.0f});
    t.SetEulerAngles({90.0f, 0.0f, 0.0f});
    ExpectVec(t.forward(), {0.0f, -1.0f, 0.0f});  // positive pitch looks down
}

TEST_F(TransformTest, EulerAnglesRoundTripInZeroTo360) {
    // The triples cover negative angles and more than a full turn: 725 degrees is two turns and 5.
    const glm::vec3 cases[] = {{10, 20, 30}, {-30, -90, -45}, {0, 270, 0}, {350, 725, -1}, {45, 180, 90}};
    for (const glm::vec3& c : cases) {
        Transform& t = Make("t");
        t.SetEulerAngles(c);
        const glm::vec3 e = t.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // Same orientation, whichever triple represents it.
        const glm::quat back = platform::EulerToQuat(e);
        // A quaternion and its negation are the same rotation, so equal orientations give a dot
        // product of 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(back, t.rotation())), 1.0f, 1e-5f) << c.x << "," << c.y << "," << c.z;
    }
    Transform& plain = Make("plain");
    plain.SetEulerAngles({20.0f, -40.0f, 10.0f});
    // A pitch of 20 is far from the poles at 90, so the triple itself must come back, with only
    // -40 wrapped to 320.
    ExpectVec(plain.eulerAngles(), {20.0f, 320.0f, 10.0f}, 1e-3f);
}

TEST_F(TransformTest, LookAtYawAndWorldUp) {
    Transform& t = Make("t");
    t.SetPosition({1.0f, 0.0f, 1.0f});
    t.LookAt({2.0f, 0.0f, 0.0f});  // towards +X and -Z: yaw 135
    EXPECT_NEAR(AngleDelta(t.eulerAngles().y, 135.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(t.eulerAngles().z, 0.0f, 1e-3f);
    t.LookAt({1.0f, -5.0f, 6.0f});
    // From (1, 0, 1) to (1, -5, 6) the offset is (0, -5, 5), a view 45 degrees downwards.
    ExpectVec(t.forward(), glm::normalize(glm::vec3(0.0f, -5.0f, 5.0f)));
    EXPECT_NEAR(t.right().y, 0.0f, 1e-5f);  // no roll
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalValues) {
    Transform& parent = Make("parent");
    parent.SetPosition({5.0f, 0.0f, 0.0f});
    parent.SetEulerAngles({0.0f, 90.0f, 0.0f});
    parent.SetLocalScale(glm::vec3(2.0f));
    Transform& child = Make("child");
    child.SetPosition({1.0f, 2.0f, 3.0f});
    child.SetEulerAngles({0.0f, 30.0f, 0.0f});

    // Passing true holds the world pose and recomputes the local values: under a parent scaled by
    // 2, the child's local scale has to become 0.5 for the lossy scale to stay 1.
    child.SetParent(&parent, true);
    ExpectVec(child.position(), {1.0f, 2.0f, 3.0f});
    EXPECT_NEAR(AngleDelta(child.eulerAngles().y, 30.0f), 0.0f, 1e-3f);
    ExpectVec(child.lossyScale(), glm::vec3(1.0f));

    Transform& other = Make("other");
    other.SetLocalPosition({1.0f, 0.0f, 0.0f});
    // Passing false keeps the local values instead, so the object moves in the world to wherever
    // they lead under the new parent.
    other.SetParent(&parent, false);
    ExpectVec(other.localPosition(), {1.0f, 0.0f, 0.0f});
    ExpectVec(other.position(), {5.0f, 0.0f, -2.0f});  // parent's +X is world -Z, scaled by 2
}

TEST_F(TransformTest, PointsAndDirectionsBothWays) {
    Transform& parent = Make("parent");
    parent.SetPosition({0.0f, 1.0f, 0.0f});
    parent.SetEulerAngles({0.0f, 180.0f, 0.0f});
    Transform& child = Make("child", &parent);
    child.SetLocalPosition({0.0f, 0.0f, 2.0f});
    // The half turn sends local +Z 2 to world -Z 2, and the parent's height of 1 is then added.
    ExpectVec(child.position(), {0.0f, 1.0f, -2.0f});
    ExpectVec(parent.InverseTransformPoint(child.position()), {0.0f, 0.0f, 2.0f});
    // Directions only turn: the parent's offset of 1 in y must not show up in the result.
    ExpectVec(parent.TransformDirection({1.0f, 0.0f, 0.0f}), {-1.0f, 0.0f, 0.0f});
    ExpectVec(parent.InverseTransformDirection({-1.0f, 0.0f, 0.0f}), {1.0f, 0.0f, 0.0f});
}

TEST_F(TransformTest, TranslateAndRotateInWorldOrSelf) {
    Transform& t = Make("t");
    t.SetEulerAngles({0.0f, 90.0f, 0.0f});
    // In Self space the offset is read along the object's own axes, and after a yaw of 90 its +Z
    // is world +X.
    t.Translate({0.0f, 0.0f, 1.0f}, Space::Self);
    ExpectVec(t.position(), {1.0f, 0.0f, 0.0f});
    t.Translate({0.0f, 0.0f, 1.0f}, Space::World);
    ExpectVec(t.position(), {1.0f, 0.0f, 1.0f});

    t.SetEulerAngles({90.0f, 0.0f, 0.0f});  // looking down
    t.Rotate({0.0f, 1.0f, 0.0f}, 90.0f, Space::World);
    // Forward lies along the turning axis and stays put, while right swings from +X to -Z.
    ExpectVec(t.forward(), {0.0f, -1.0f, 0.0f});
    ExpectVec(t.right(), {0.0f, 0.0f, -1.0f});
    t.Rotate({0.0f, 1.0f, 0.0f}, 90.0f, Space::Self);  // own up is now horizontal
    // Turning about its own up axis leaves that axis alone: the pitch had tipped it to +Z, and the
    // world turn had carried it to +X.
    ExpectVec(t.up(), {1.0f, 0.0f, 0.0f}, 1e-4f);
}

TEST_F(TransformTest, ChildrenEnumerateInOrderAndFollowSiblingIndex) {
    Transform& parent = Make("parent");
    Transform& a = Make("a", &parent);
    Transform& b = Make("b", &parent);
    Transform& c = Make("c", &parent);
    // Moving the last child to the front shifts the others by one and keeps their order: a, b, c
    // becomes c, a, b.
    c.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &c);
    EXPECT_EQ(parent.GetChild(1), &a);
    EXPECT_EQ(parent.GetChild(2), &b);
    Make("leaf", &b);
    EXPECT_EQ(parent.Find("b/leaf")->gameObject().name(), "leaf");
    // The path names one child per level, and the leaf hangs under b alone.
    EXPECT_EQ(parent.Find("a/leaf"), nullptr);
}

TEST_F(TransformTest, ChangeCountTracksMovesOfAncestors) {
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    const auto before = child.changeCount();
    (void)child.position();
    parent.SetPosition({1.0f, 0.0f, 0.0f});
    // The child itself was not touched; its count must rise because its world position follows the
    // parent. The size of the rise is left open.
    EXPECT_GT(child.changeCount(), before);
    ExpectVec(child.position(), {1.0f, 0.0f, 0.0f});
}

}  // namespace
