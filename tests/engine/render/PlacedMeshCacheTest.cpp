/*
 * Placing a mesh turns its vertices into batch vertices under a model matrix and a material
 * colour, with a variant for shadows; the cache keeps such results per key, an owner's address and
 * a slot number. The first two tests check the static place() arithmetic. The others check when
 * placed() may hand back a kept result, when it must remake it, and that entries nobody asks for
 * disappear after enough endFrame() calls.
 */
#include "engine/render/PlacedMeshCache.h"

#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMesh.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

struct Placement {
    std::string name;
    glm::mat4 model;
};

// The cases go from a plain move to a turn with unequal scales. Scaling changes the length of a
// transformed normal, so the last two fail unless normals are brought back to length one.
std::vector<Placement> placements() {
    const glm::mat4 one(1.0f);
    // glm multiplies each step on the right, so the box first turns about its own origin and is
    // then moved to (3, -1, 7).
    const glm::mat4 turned = glm::rotate(glm::translate(one, {3, -1, 7}), 0.7f, glm::normalize(glm::vec3(1, 2, 0.5f)));
    return {
        {"moved", glm::translate(one, {10, 2, -4})},
        {"turned", turned},
        {"stretched", glm::scale(turned, {4, 0.5f, 2})},
        {"flattened", glm::scale(one, {1, 0.01f, 1})},
    };
}

TEST(PlacedMeshCacheTest, PlacedVerticesSitWhereTheModelPutsThemWithNormalsSquareToTheirFaces) {
    const auto box = ProceduralMesh::box({1, 2, 3});
    for (const Placement& p : placements()) {
        SCOPED_TRACE(p.name);
        std::vector<BatchVertex> out;
        PlacedMeshCache::place(*box, p.model, {0.5f, 1, 1, 1}, false, out);
        ASSERT_EQ(out.size(), box->vertices.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            const glm::vec3 expected(p.model * glm::vec4(box->vertices[i].position, 1.0f));
            EXPECT_NEAR(glm::distance(out[i].position, expected), 0.0f, 1e-4f);
            EXPECT_NEAR(glm::length(out[i].normal), 1.0f, 1e-5f);
            EXPECT_EQ(out[i].uv, box->vertices[i].uv);
            // The box is placed without vertex colours of its own, so the material colour arrives
            // unchanged.
            EXPECT_EQ(out[i].color, glm::vec4(0.5f, 1, 1, 1));
        }
        // Each face's placed edges are square to its placed normal, and the normal points out.
        const glm::vec3 centre(p.model * glm::vec4(0, 0, 0, 1));
        for (std::size_t t = 0; t < box->indices.size(); t += 3) {
            // Placing keeps the order of the vertices, so the mesh's own indices pick the same
            // triangles from the placed ones.
            const BatchVertex& a = out[box->indices[t]];
            const BatchVertex& b = out[box->indices[t + 1]];
            const BatchVertex& c = out[box->indices[t + 2]];
            EXPECT_NEAR(glm::dot(glm::normalize(b.position - a.position), a.normal), 0.0f, 1e-4f) << "triangle " << t / 3;
            EXPECT_NEAR(glm::dot(glm::normalize(c.position - a.position), a.normal), 0.0f, 1e-4f) << "triangle " << t / 3;
            EXPECT_GT(glm::dot(a.position - centre, a.normal), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(PlacedMeshCacheTest, VertexColoursTintTheMaterialAndShadowsKeepOnlyPositions) {
    auto mesh = ProceduralMesh::plane({2, 2});
    mesh->colors.assign(mesh->vertices.size(), Color{1, 0.5f, 0.25f, 0.5f});
    std::vector<BatchVertex> shaded, shadow;
    PlacedMeshCache::place(*mesh, glm::mat4(1.0f), {0.5f, 0.5f, 1, 1}, false, shaded);
    PlacedMeshCache::place(*mesh, glm::mat4(1.0f), {0.5f, 0.5f, 1, 1}, true, shadow);
    ASSERT_EQ(shadow.size(), shaded.size());
    for (std::size_t i = 0; i < shaded.size(); ++i) {
        // Each channel is vertex colour times material: 1 * 0.5, 0.5 * 0.5, 0.25 * 1 and 0.5 * 1.
        // These values are exact in binary, so they can be compared without a tolerance.
        EXPECT_EQ(shaded[i].color, glm::vec4(0.5f, 0.25f, 0.25f, 0.5f));
        EXPECT_EQ(shadow[i].position, shaded[i].position);
        EXPECT_EQ(shadow[i].normal, glm::vec3(0.0f));
    }
    // Colours of another length than the vertices are ignored, as the mesh says.
    mesh->colors.pop_back();
    // Emptied so that front() below is a vertex of the next call and not one left from the first.
    shaded.clear();
    PlacedMeshCache::place(*mesh, glm::mat4(1.0f), {0.5f, 0.5f, 1, 1}, false, shaded);
    // The first vertex still has a colour in the shortened list, yet it shows the plain material
    // colour: a wrong length switches off the colours for the whole mesh.
    EXPECT_EQ(shaded.front().color, glm::vec4(0.5f, 0.5f, 1, 1));
}

TEST(PlacedMeshCacheTest, AKeptPlacementIsRemadeWhenTheMeshItsVersionThePlaceOrTheColourChanges) {
    PlacedMeshCache cache;
    const int owner = 0;
    // The owner counts only by its address; the value stored there plays no part.
    const PlacedMeshCache::Key key{&owner, 0};
    auto mesh = ProceduralMesh::box({1, 1, 1});
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), {5, 0, 0});
    const glm::vec4 white(1.0f);
    // Held as a plain number, so no later call on the cache can change what the following results
    // are compared with.
    const float x0 = cache.placed(key, mesh, model, white)[0].position.x;

    // Kept: an edit the mesh was not told about does not show yet.
    mesh->vertices[0].position.x += 1.0f;
    EXPECT_EQ(cache.placed(key, mesh, model, white)[0].position.x, x0);
    // A direct edit of the vertices goes unnoticed until this call, so code that changes a mesh
    // has to make it before the mesh is drawn from the cache again.
    mesh->markChanged();
    EXPECT_EQ(cache.placed(key, mesh, model, white)[0].position.x, x0 + 1.0f) << "the mesh's new version";

    // One unit comes from the edited vertex and one from the longer move, hence x0 + 2.
    EXPECT_EQ(cache.placed(key, mesh, glm::translate(model, {1, 0, 0}), white)[0].position.x, x0 + 2.0f) << "moved";
    EXPECT_EQ(cache.placed(key, mesh, model, {1, 0, 0, 1})[0].color, glm::vec4(1, 0, 0, 1)) << "another colour";
    const auto other = ProceduralMesh::box({3, 3, 3});
    EXPECT_EQ(cache.placed(key, other, model, white).size(), other->vertices.size());
    EXPECT_EQ(cache.placed(key, other, model, white)[0].position.x, 5.0f + other->vertices[0].position.x) << "another mesh";
    // Only the shadow flag differs from the call before, so it too has to count when a kept
    // placement is compared.
    EXPECT_EQ(cache.placed(key, other, model, white, true)[0].normal, glm::vec3(0.0f)) << "now for a shadow";
}

TEST(PlacedMeshCacheTest, EachAskGetsItsOwnPlacementWhateverOrderTheFrameAsksIn) {
    PlacedMeshCache cache;
    // All three hold zero, but each element has its own address and therefore its own key.
    const int owners[3] = {};
    const auto box = ProceduralMesh::box({1, 1, 1});
    const auto plane = ProceduralMesh::plane({1, 1});
    const glm::mat4 one(1.0f);
    // The orders repeat, rotate, leave out owner 0 and run backwards. A cache that went by
    // position in the frame instead of by key would hand out the wrong placement in the third
    // frame.
    const std::vector<std::vector<int>> frames = {{0, 1, 2}, {0, 1, 2}, {2, 0, 1}, {1, 2}, {0, 1, 2}, {2, 1, 0}};
    for (const auto& order : frames) {
        for (int i : order) {
            // Owner 1 draws the plane and the others the box, and the index also sets the red
            // channel and the x offset, so a mixed-up entry shows in one of the checks below.
            const auto& mesh = i == 1 ? plane : box;
            const glm::vec4 color(static_cast<float>(i), 1, 1, 1);
            const auto& placed = cache.placed({&owners[i], 0}, mesh, glm::translate(one, {static_cast<float>(i), 0, 0}), color);
            ASSERT_EQ(placed.size(), mesh->vertices.size()) << "owner " << i;
            EXPECT_EQ(placed[0].color, color) << "owner " << i;
            EXPECT_EQ(placed[0].position.x, mesh->vertices[0].position.x + static_cast<float>(i)) << "owner " << i;
        }
        cache.endFrame();
    }
    // One entry for each owner: asking in another order, or missing a frame, must not leave
    // duplicates.
    EXPECT_EQ(cache.size(), 3u);
}

TEST(PlacedMeshCacheTest, WhatIsNoLongerDrawnIsForgottenAfterAWhile) {
    PlacedMeshCache cache;
    // Equal values at two addresses, so they count as two owners.
    const int a = 0, b = 0;
    const auto mesh = ProceduralMesh::box({1, 1, 1});
    cache.placed({&a, 0}, mesh, glm::mat4(1.0f), glm::vec4(1.0f));
    cache.placed({&a, 1}, mesh, glm::mat4(1.0f), glm::vec4(1.0f));
    cache.placed({&b, 0}, mesh, glm::mat4(1.0f), glm::vec4(1.0f));
    EXPECT_EQ(cache.size(), 3u) << "each owner and slot its own";
    // Only the first entry is asked for from here on. The other two were last used before the
    // first endFrame() and have to be gone by the end; the test does not fix the exact frame at
    // which they go.
    for (int frame = 0; frame < 1300; ++frame) {
        cache.placed({&a, 0}, mesh, glm::mat4(1.0f), glm::vec4(1.0f));
        cache.endFrame();
    }
    EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
