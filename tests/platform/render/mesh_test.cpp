// [Mesh] The shadow pass's stand-in for a mesh.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/mesh.h"

using namespace platform;

namespace {

TEST(Mesh, ASphereCastsItsShadowWithFewerFacetsOnTheSameSphere) {
    const auto ball = Mesh::FromShape(SphereShape{0.5f, 20, 12}, "ball");
    const Mesh& caster = ball->shadowCaster();
    ASSERT_NE(&caster, ball.get());
    EXPECT_LT(caster.data().indices.size() * 3, ball->data().indices.size());
    for (const Vertex& v : caster.data().vertices) EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-4f);
    EXPECT_EQ(&ball->shadowCaster(), &caster) << "one stand-in per mesh";
}

TEST(Mesh, OtherMeshesCastTheirOwnShadow) {
    const auto box = Mesh::FromShape(BoxShape{});
    EXPECT_EQ(&box->shadowCaster(), box.get());
    const auto coarseBall = Mesh::FromShape(SphereShape{0.5f, 8, 6});
    EXPECT_EQ(&coarseBall->shadowCaster(), coarseBall.get());
    // New triangles are no longer a sphere: the stand-in goes with the shape.
    const auto edited = Mesh::FromShape(SphereShape{0.5f, 20, 12});
    (void)edited->shadowCaster();
    edited->SetData(GenerateMesh(BoxShape{}));
    EXPECT_EQ(&edited->shadowCaster(), edited.get());
}

}  // namespace
