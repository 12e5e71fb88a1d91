/*
 * Checks the generated meshes by their geometry: counts, bounds, normals, winding and enclosed
 * volume. A table of shapes pairs a maker function with the expected figures, and several tests
 * walk through that table, building a fresh mesh for each row. The strip tests use polylines
 * instead, including ones with repeated or reversing points, and finish with rebuilding a strip
 * inside an existing mesh.
 */
#include "engine/render/ProceduralMesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using engine::Mesh;
using engine::ProceduralMesh;

// The extents are half sizes, and the counts hold only for the segment number written in the same
// row's maker.
struct Shape {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    std::size_t vertices, indices;
    glm::vec3 extents;
    float volume;  // 0 for the open plane
};

const float kPi = glm::pi<float>();

// The cylinder shows how the counts come about: two side rings of 25 make 50 vertices, and each
// cap adds a centre and 25 rim vertices, 26 in all. Its triangles are 48 on the side and 24 per
// cap, 96 together, or 288 indices.
std::vector<Shape> shapes() {
    return {
        {"box", [] { return ProceduralMesh::box({2, 1, 4}); }, 24, 36, {1, 0.5f, 2}, 8.0f},
        {"plane", [] { return ProceduralMesh::plane({10, 6}); }, 4, 6, {5, 0, 3}, 0.0f},
        // 13 rings of 25 (the seam doubled); the triangles meeting at the poles have no area.
        {"sphere", [] { return ProceduralMesh::sphere({2, 2, 2}, 24); }, 325, (12 * 24 * 2 - 48) * 3, {1, 1, 1},
         4.0f / 3.0f * kPi},
        {"cylinder", [] { return ProceduralMesh::cylinder({1, 2, 1}, 24); }, 50 + 2 * 26, (48 + 2 * 24) * 3, {0.5f, 1, 0.5f},
         kPi * 0.25f * 2.0f},
        {"cone", [] { return ProceduralMesh::cone({2, 3, 2}, 24); }, 24 * 3 + 26, (24 + 24) * 3, {1, 1.5f, 1}, kPi * 3.0f / 3.0f},
        // Two half spheres of 7 rings each around a cylinder of 1 between them.
        {"capsule", [] { return ProceduralMesh::capsule({1, 2, 1}, 24); }, 14 * 25, (13 * 24 * 2 - 48) * 3, {0.5f, 1, 0.5f},
         kPi * 0.25f * 1.0f + 4.0f / 3.0f * kPi * 0.125f},
    };
}

// The enclosed volume by the divergence theorem; positive only when every face looks outward.
float signedVolume(const Mesh& m) {
    float v = 0.0f;
    // Writing the bound as i + 2 < size avoids subtracting from an unsigned size, which would wrap
    // round for an empty mesh.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                        c = m.vertices[m.indices[i + 2]].position;
        // Each triangle forms a tetrahedron with the origin, whose signed volume is a · (b × c) /
        // 6. Reversing the order of the corners flips the sign.
        v += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return v;
}

TEST(MeshProcedural, EachShapeHasItsVertexAndIndexCountsAndSize) {
    for (const Shape& s : shapes()) {
        const auto m = s.make();
        EXPECT_EQ(m->vertices.size(), s.vertices) << s.name;
        EXPECT_EQ(m->indices.size(), s.indices) << s.name;
        EXPECT_NEAR(m->bounds().extents.x, s.extents.x, 1e-4f) << s.name;
        EXPECT_NEAR(m->bounds().extents.y, s.extents.y, 1e-4f) << s.name;
        EXPECT_NEAR(m->bounds().extents.z, s.extents.z, 1e-4f) << s.name;
        EXPECT_NEAR(glm::length(m->bounds().center), 0.0f, 1e-4f) << s.name << " is centred on its origin";
    }
}

TEST(MeshProcedural, NormalsAreUnitAndEveryFaceLooksTheWayItsNormalsDo) {
    for (const Shape& s : shapes()) {
        const auto m = s.make();
        for (const auto& v : m->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << s.name;
        for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            const auto& a = m->vertices[m->indices[i]];
            const auto& b = m->vertices[m->indices[i + 1]];
            const auto& c = m->vertices[m->indices[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle without area has no direction to compare, so the generator must leave out
            // the collapsed ones at the poles.
            ASSERT_GT(glm::length(face), 0.0f) << s.name << " triangle " << i / 3;
            // The cross product follows the winding order, so a positive dot product at all three
            // corners ties the winding to the stored normals.
            for (const auto* v : {&a, &b, &c}) ASSERT_GT(glm::dot(face, v->normal), 0.0f) << s.name << " triangle " << i / 3;
        }
    }
}

TEST(MeshProcedural, ClosedShapesEncloseTheirVolumeFacingOut) {
    for (const Shape& s : shapes()) {
        // An open plane encloses nothing, and a tolerance taken as a share of the volume would be
        // zero for it. For the others 4% is enough: a 24-sided polygon covers about 98.9% of its
        // circle.
        if (s.volume == 0.0f) continue;
        // Round shapes are polygons, a little smaller than the true surface.
        EXPECT_NEAR(signedVolume(*s.make()), s.volume, s.volume * 0.04f) << s.name;
    }
}

TEST(MeshProcedural, SegmentsStayWithinLimitsAndZeroSizesGiveNoBrokenNormals) {
    EXPECT_EQ(ProceduralMesh::sphere({1, 1, 1}, 1)->vertices.size(), ProceduralMesh::sphere({1, 1, 1}, 3)->vertices.size());
    EXPECT_EQ(ProceduralMesh::cylinder({1, 1, 1}, 1000000)->vertices.size(),
              ProceduralMesh::cylinder({1, 1, 1}, ProceduralMesh::kMaxSegments)->vertices.size());
    // Normalising a zero-length vector divides zero by zero. One NaN component makes the whole dot
    // product NaN, so a single test covers all three.
    const auto flat = {ProceduralMesh::sphere({0, 0, 0}, 8), ProceduralMesh::cylinder({0, 1, 0}, 8),
                       ProceduralMesh::box({0, 0, 0})};
    for (const auto& m : flat)
        for (const auto& v : m->vertices) ASSERT_FALSE(std::isnan(glm::dot(v.normal, v.normal)));
}

TEST(MeshProceduralStrip, FollowsThePolylineAtItsWidth) {
    const std::vector<glm::vec3> path = {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}};
    const auto m = ProceduralMesh::strip(path, 4.0f);
    ASSERT_EQ(m->vertices.size(), 6u);
    ASSERT_EQ(m->indices.size(), 12u);
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Vertices come in pairs, the left edge at 2i and the right edge at 2i + 1. Three points
        // give 6 vertices, and two stretches of two triangles give 12 indices.
        const glm::vec3 left = m->vertices[2 * i].position, right = m->vertices[2 * i + 1].position;
        // The width is 4 at the middle point too, so the cross line at a bend is not lengthened.
        EXPECT_NEAR(glm::distance(left, right), 4.0f, 1e-4f) << i;
        EXPECT_NEAR(glm::distance((left + right) * 0.5f, path[i]), 0.0f, 1e-4f) << i;
        EXPECT_NEAR(m->vertices[2 * i].normal.y, 1.0f, 1e-4f) << "a flat road faces up";
    }
    // Going forward along +z, the left edge is at -x.
    EXPECT_LT(m->vertices[0].position.x, m->vertices[1].position.x);
    // v runs along the road in metres; u across it.
    EXPECT_FLOAT_EQ(m->vertices[2].uv.y, 10.0f);
    // The second stretch runs 10 along x and 10 along z, so v grows by sqrt(200), to about 24.14.
    EXPECT_NEAR(m->vertices[4].uv.y, 10.0f + std::sqrt(200.0f), 1e-4f);
    EXPECT_FLOAT_EQ(m->vertices[1].uv.x, 1.0f);
}

TEST(MeshProceduralStrip, FacesUpAndSurvivesAwkwardPolylines) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        std::size_t vertices;
        bool facesUp = true;  // a strip that turns back on itself folds over
    };
    // Only neighbouring repeats are dropped, and at least two points must remain. Five points with
    // two repeats leave three, so 6 vertices; doubling back returns to an earlier point but keeps
    // all three.
    const Case cases[] = {
        {"no points", {}, 0},
        {"one point", {{1, 0, 1}}, 0},
        {"the same point twice", {{1, 0, 1}, {1, 0, 1}}, 0},
        {"repeated points are dropped", {{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {5, 0, 5}}, 6},
        {"a stretch straight up", {{0, 0, 0}, {0, 0, 5}, {0, 5, 5}, {0, 5, 10}}, 8},
        {"doubling back", {{0, 0, 0}, {0, 0, 5}, {0, 0, 0}}, 6, false},
        {"uphill", {{0, 0, 0}, {0, 3, 10}, {0, 6, 20}}, 6},
    };
    for (const Case& c : cases) {
        const auto m = ProceduralMesh::strip(c.points, 2.0f);
        EXPECT_EQ(m->vertices.size(), c.vertices) << c.what;
        for (const auto& v : m->vertices) {
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.what;
            ASSERT_FALSE(std::isnan(v.position.x)) << c.what;
        }
        for (std::size_t i = 0; c.facesUp && i + 2 < m->indices.size(); i += 3) {
            const glm::vec3 a = m->vertices[m->indices[i]].position, b = m->vertices[m->indices[i + 1]].position,
                            cc = m->vertices[m->indices[i + 2]].position;
            const glm::vec3 face = glm::cross(b - a, cc - a);
            // The direction of a nearly empty triangle is rounding noise, so it is passed over.
            // Zero is allowed for y because a stretch straight up has faces that look sideways.
            if (glm::length(face) > 1e-6f) {
                EXPECT_GE(face.y, 0.0f) << c.what << ": a strip faces the sky";
            }
        }
    }
}

TEST(MeshProceduralStrip, RebuildingInPlaceKeepsTheMeshAndMovesItsVersionOn) {
    Mesh m;
    ProceduralMesh::buildStrip(m, {{0, 0, 0}, {0, 0, 1}}, 1.0f);
    const unsigned first = m.version();
    ProceduralMesh::buildStrip(m, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 1.0f);
    EXPECT_GT(m.version(), first);
    EXPECT_EQ(m.vertices.size(), 6u);
    // The longer strip spans z from 0 to 2, a half size of 1. The first build had 0.5, so bounds
    // kept from before the rebuild would fail here.
    EXPECT_NEAR(m.bounds().extents.z, 1.0f, 1e-5f);
}

}  // namespace
