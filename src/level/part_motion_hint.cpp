#include "level/part_motion_hint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "level/movable_part_controller.h"
#include "level/movable_part_mesh_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute {
namespace {

// Marks lie this thick on the floor: above it by a hair, below any ball.
constexpr float kMarkHeight = 0.012f;
constexpr float kArcWidth = 0.08f;
// The arc runs just outside the far end, where the wall does not cover it.
constexpr float kArcClearance = 0.15f;
constexpr float kRailWidth = 0.08f;
constexpr float kStopHeight = 0.05f;
constexpr float kStopLength = 0.5f;
// How far a rail without limits reaches past the part's ends: far enough to say "slides".
constexpr float kOpenRailReach = 2.0f;
constexpr float kPivotRadius = 0.14f;
constexpr float kPivotHeight = 0.02f;
// A far end closer to the pivot than this barely sweeps anything worth showing.
constexpr float kShortestSweep = 0.3f;
// A second far end counts when it lies well round from the first and nearly as far out.
constexpr float kSecondEndAngle = 120.0f;
constexpr float kSecondEndShare = 0.6f;

// Every vertex of the part's meshes, as an offset from the part's origin in its own unturned
// frame (world units: the part's root is not scaled).
std::vector<glm::vec3> PartOffsets(const MovablePartController& part) {
    std::vector<glm::vec3> offsets;
    const platform::Transform& root = part.transform();
    for (const auto& mesh : part.meshes) {
        if (!mesh) continue;
        const auto* renderer = mesh->gameObject().GetComponent<platform::MeshRenderer>();
        if (!renderer || !renderer->mesh) continue;
        const platform::Transform& at = mesh->transform();
        for (const platform::Vertex& vertex : renderer->mesh->data().vertices)
            offsets.push_back(root.InverseTransformDirection(at.TransformPoint(vertex.position) - root.position()));
    }
    return offsets;
}

float YawOf(const glm::vec3& offset) { return glm::degrees(std::atan2(offset.x, offset.z)); }

float AngleBetween(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

float Horizontal(const glm::vec3& v) { return glm::length(glm::vec2(v.x, v.z)); }

platform::GameObject& AddMark(platform::Component& owner, const std::string& name,
                              const std::shared_ptr<platform::Mesh>& mesh,
                              const std::shared_ptr<platform::Material>& material) {
    platform::GameObject& mark = owner.engine().scene().CreateGameObject(name, &owner.transform());
    auto& renderer = mark.AddComponent<platform::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.sharedMaterial = material;
    renderer.castShadows = false;
    return mark;
}

std::shared_ptr<platform::Material> MarkMaterial(const glm::vec4& color) {
    auto material = platform::Material::Lit(color, "PartMotionHint");
    material->smoothness = 0.0f;
    return material;
}

}  // namespace

PartMotionHintStyle PartMotionHintStyle::Make(const glm::vec4& markColor, const glm::vec4& pivotColor) {
    return {MarkMaterial(markColor), MarkMaterial(pivotColor),
            platform::Mesh::FromShape(platform::CylinderShape{kPivotRadius, kPivotHeight, 20}, "PartPivotCap"),
            platform::Mesh::FromShape(platform::BoxShape{glm::vec3(1.0f)}, "PartRailUnit")};
}

void PartMotionHint::Build(MovablePartController& target, const PartMotionHintStyle& style) {
    part = &target;
    sweeps.clear();
    const std::vector<glm::vec3> offsets = PartOffsets(target);
    if (offsets.empty()) return;
    const auto& floorMarks = style.floorMarks;
    const platform::Transform& root = target.transform();
    const float partYaw = root.eulerAngles().y;

    if (target.movableType == MovablePartController::MovableType::Rotate) {
        const glm::vec3 pivot = root.position();
        float top = 0.0f;
        for (const glm::vec3& o : offsets) top = std::max(top, pivot.y + o.y);
        AddMark(*this, "Pivot", style.capMesh, style.pivotCap)
            .transform()
            .SetLocalPosition({pivot.x, top + kPivotHeight * 0.5f + 0.002f, pivot.z});

        // The limits allow yaws from -left to +right; a left amount of 0 limits nothing.
        const bool limited = target.limitMovement && target.limitLeftMovementAmount > 0.0f;
        const float arc = limited ? std::min(target.limitLeftMovementAmount + target.limitRightMovementAmount, 360.0f)
                                  : 360.0f;
        const float from = limited ? -target.limitLeftMovementAmount : 0.0f;

        const auto farthest = std::max_element(offsets.begin(), offsets.end(), [](const glm::vec3& a, const glm::vec3& b) {
            return Horizontal(a) < Horizontal(b);
        });
        const float farYaw = YawOf(*farthest);
        float otherRadius = 0.0f, otherYaw = 0.0f;
        for (const glm::vec3& o : offsets)
            if (AngleBetween(YawOf(o), farYaw) > kSecondEndAngle && Horizontal(o) > otherRadius) {
                otherRadius = Horizontal(o);
                otherYaw = YawOf(o);
            }
        const float farRadius = Horizontal(*farthest);
        if (farRadius < kShortestSweep) return;
        // Each end's yaw in the part's frame plus the part's allowed yaws gives the world yaws it reaches.
        sweeps.push_back({farRadius + kArcClearance, farYaw + from, arc});
        const bool sameRing = arc >= 360.0f && std::fabs(otherRadius - farRadius) < kArcWidth;
        if (otherRadius > kSecondEndShare * farRadius && !sameRing)
            sweeps.push_back({otherRadius + kArcClearance, otherYaw + from, arc});
        for (std::size_t i = 0; i < sweeps.size(); ++i) {
            const Sweep& s = sweeps[i];
            platform::TubeShape ring{s.radius - kArcWidth * 0.5f, s.radius + kArcWidth * 0.5f, kMarkHeight, s.arcDegrees,
                                     std::max(12, static_cast<int>(s.arcDegrees / 4.0f))};
            platform::Transform& t =
                AddMark(*this, "Arc" + std::to_string(i), platform::Mesh::FromShape(ring, "PartSweepArc"), floorMarks)
                    .transform();
            t.SetLocalPosition({pivot.x, kMarkHeight * 0.5f, pivot.z});
            t.SetLocalEulerAngles({0.0f, s.fromYaw, 0.0f});
        }
        return;
    }

    // Slide part: the rail runs along its right axis through where it started.
    float rightEnd = 0.0f, leftEnd = 0.0f;
    for (const glm::vec3& o : offsets) {
        rightEnd = std::max(rightEnd, o.x);
        leftEnd = std::max(leftEnd, -o.x);
    }
    railHasStops = target.limitMovement;
    railFrom = -leftEnd - (railHasStops ? target.limitLeftMovementAmount : kOpenRailReach);
    railTo = rightEnd + (railHasStops ? target.limitRightMovementAmount : kOpenRailReach);
    const glm::vec3 right = root.right();
    const glm::vec3 origin{target.initialPartPosition.x, 0.0f, target.initialPartPosition.z};
    auto place = [&](const std::string& name, float along, const glm::vec3& size) {
        platform::Transform& t = AddMark(*this, name, style.unitBox, floorMarks).transform();
        t.SetLocalPosition(origin + right * along + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
        t.SetLocalEulerAngles({0.0f, partYaw, 0.0f});
        t.SetLocalScale(size);
    };
    place("Rail", (railFrom + railTo) * 0.5f, {railTo - railFrom, kMarkHeight, kRailWidth});
    if (!railHasStops) return;
    place("StopLeft", railFrom, {kRailWidth, kStopHeight, kStopLength});
    place("StopRight", railTo, {kRailWidth, kStopHeight, kStopLength});
}

}  // namespace ballroute
