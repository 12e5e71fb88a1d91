/*
 * Checks which mesh a filter hands out as its fields change, and when meshes are shared, rebuilt
 * or replaced. The fixture's helper creates an object with a filter and sets public fields
 * directly, so a change is noticed only when the mesh is next asked for. Mesh handles are compared
 * to prove identity, and vertex counts or bounds to prove content. Later tests cover the coarser
 * detail levels and the unit mesh plus scale used for drawing.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ProceduralMesh.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class MeshFilterTest : public ::testing::Test {
protected:
    Ref<MeshFilter> filter(MeshShape shape, glm::vec3 size = glm::vec3(1.0f)) {
        auto f = GameObject::create("Mesh")->addComponent<MeshFilter>();
        f->shape = shape;
        f->size = size;
        return f;
    }
    Engine engine_;
};

// Shape and size both take part in the sharing: another height or another shape with the same size
// must give a different mesh.
TEST_F(MeshFilterTest, EqualPrimitivesShareOneMesh) {
    auto a = filter(MeshShape::Cylinder, {1, 2, 1});
    auto b = filter(MeshShape::Cylinder, {1, 2, 1});
    auto c = filter(MeshShape::Cylinder, {1, 3, 1});
    ASSERT_TRUE(a->mesh());
    EXPECT_EQ(a->mesh(), b->mesh());
    EXPECT_NE(a->mesh(), c->mesh());
    EXPECT_NE(a->mesh(), filter(MeshShape::Box, {1, 2, 1})->mesh());
}

TEST_F(MeshFilterTest, ChangedFieldsGiveANewMeshOnTheNextAsk) {
    auto f = filter(MeshShape::Box);
    const auto first = f->mesh();
    EXPECT_EQ(f->mesh(), first) << "unchanged fields keep the mesh";
    f->size = {2, 2, 2};
    // Extents are half sizes, so a box of size 2 reaches 1 from its centre.
    EXPECT_NEAR(f->mesh()->bounds().extents.x, 1.0f, 1e-5f);
    f->shape = MeshShape::Sphere;
    f->segments = 8;
    EXPECT_EQ(f->mesh()->vertices.size(), ProceduralMesh::sphere({2, 2, 2}, 8)->vertices.size());
    f->shape = MeshShape::None;
    EXPECT_FALSE(f->mesh());
}

TEST_F(MeshFilterTest, AGrowingStripIsRebuiltInItsOwnMesh) {
    auto f = filter(MeshShape::Strip);
    f->width = 0.3f;
    f->points = {{0, 0, 0}, {0, 0, 1}};
    const auto mesh = f->mesh();
    // The number is copied because the mesh is rebuilt in place; reading it from the mesh later
    // would give the new version.
    const unsigned version = mesh->version();
    EXPECT_EQ(f->mesh()->version(), version) << "no rebuild without a change";
    f->points.push_back({0.2f, 0, 2});
    EXPECT_EQ(f->mesh(), mesh) << "the same mesh, so the renderer rewrites its buffers";
    EXPECT_GT(mesh->version(), version);
    EXPECT_TRUE(mesh->dynamic);
    // A strip has two vertices per point, so three points give six.
    EXPECT_EQ(mesh->vertices.size(), 6u);
    EXPECT_NE(filter(MeshShape::Strip)->mesh(), mesh) << "every strip has a mesh of its own";
}

TEST_F(MeshFilterTest, AMeshFromCodeWinsUntilItIsTakenAway) {
    auto f = filter(MeshShape::Box);
    auto custom = ProceduralMesh::plane({3, 3});
    f->setMesh(custom);
    // The size change has no effect while the custom mesh is set, yet it is not lost: once that
    // mesh is removed, the box comes back with size 5 and extents of 2.5.
    f->size = {5, 5, 5};
    EXPECT_EQ(f->mesh(), custom);
    f->setMesh(nullptr);
    EXPECT_NEAR(f->mesh()->bounds().extents.y, 2.5f, 1e-5f);
}

TEST_F(MeshFilterTest, FarAwayRoundShapesHaveCoarserVersions) {
    auto ball = filter(MeshShape::Sphere);
    ball->segments = 32;
    EXPECT_EQ(ball->meshAtDetail(0), ball->mesh());
    // Each level halves the segments: 32 becomes 16, then 8. With 8 segments, level 2 would come
    // to 2 and is held at 6 instead.
    EXPECT_EQ(ball->meshAtDetail(1)->vertices.size(), ProceduralMesh::sphere({1, 1, 1}, 16)->vertices.size());
    EXPECT_EQ(ball->meshAtDetail(2)->vertices.size(), ProceduralMesh::sphere({1, 1, 1}, 8)->vertices.size());
    EXPECT_EQ(ball->meshAtDetail(9), ball->meshAtDetail(2)) << "there is no coarser one";
    ball->segments = 8;
    EXPECT_EQ(ball->meshAtDetail(2)->vertices.size(), ProceduralMesh::sphere({1, 1, 1}, 6)->vertices.size())
        << "never fewer than six segments";

    auto box = filter(MeshShape::Box);
    EXPECT_EQ(box->meshAtDetail(2), box->mesh()) << "a box has no coarser version";
    auto custom = ProceduralMesh::sphere({1, 1, 1}, 40);
    ball->setMesh(custom);
    EXPECT_EQ(ball->meshAtDetail(2), custom);
    ball->setMesh(nullptr);
    ball->shape = MeshShape::None;
    EXPECT_FALSE(ball->meshAtDetail(1));
}

// The renderer draws scalable shapes at unit size with the size as a scale: what it draws must
// cover exactly what the sized mesh covers, at every detail level.
TEST_F(MeshFilterTest, ScalableShapesDrawOneUnitMeshScaledToTheirSize) {
    const struct {
        MeshShape shape;
        glm::vec3 size;
    } cases[] = {
        {MeshShape::Box, {4, 0.5f, 2}},   {MeshShape::Box, {-3, 1, 1}},      {MeshShape::Plane, {20, 0, 6}},
        {MeshShape::Sphere, {1, 3, 1}},   {MeshShape::Cylinder, {0.4f, 6, 0.4f}}, {MeshShape::Cone, {2, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(c.shape) << " size " << c.size.x << "," << c.size.y
                                        << "," << c.size.z);
        auto f = filter(c.shape, c.size);
        // A clearly different size, for example {4, 0.5, 2} becomes {7.1, 1.15, 3.7}, so a shared
        // mesh cannot be explained by equal sizes.
        auto other = filter(c.shape, c.size * 1.7f + glm::vec3(0.3f));
        const glm::vec3 scale = f->drawnScale();
        // The loop includes the coarsest level, and follows the constant if it changes.
        for (int level = 0; level <= MeshFilter::kCoarsestDetail; ++level) {
            const auto& drawn = f->drawnMeshAtDetail(level);
            ASSERT_TRUE(drawn);
            EXPECT_EQ(drawn, other->drawnMeshAtDetail(level)) << "another size shares the mesh at level " << level;
            EXPECT_EQ(drawn->vertices.size(), f->meshAtDetail(level)->vertices.size()) << "the same detail at level " << level;
            const MeshBounds sized = f->meshAtDetail(level)->bounds();
            const MeshBounds unit = drawn->bounds();
            for (int axis = 0; axis < 3; ++axis) {
                // For the box of width 4, the unit mesh's half width of 0.5 times a scale of 4
                // must equal the sized mesh's 2. The centre is checked as well, since a shifted
                // unit mesh would pass on extents alone.
                EXPECT_NEAR(unit.extents[axis] * scale[axis], sized.extents[axis], 1e-4f) << "axis " << axis;
                EXPECT_NEAR(unit.center[axis] * scale[axis], sized.center[axis], 1e-4f) << "axis " << axis;
            }
        }
    }
}

TEST_F(MeshFilterTest, ShapesThatDoNotScaleAsAWholeDrawAsTheyAre) {
    // Stretching a unit capsule to height 4 would distort its round ends, so its real mesh is
    // drawn with a scale of one. A box with a zero side is treated the same way, unlike the plane
    // of zero height in the test above.
    auto capsule = filter(MeshShape::Capsule, {1, 4, 1});
    auto flatBox = filter(MeshShape::Box, {3, 0, 3});
    auto strip = filter(MeshShape::Strip);
    strip->points = {{0, 0, 0}, {0, 0, 2}};
    auto custom = filter(MeshShape::Box, {2, 2, 2});
    custom->setMesh(ProceduralMesh::sphere({1, 1, 1}, 8));
    // Pointers let the loop visit the four references without copying them.
    for (Ref<MeshFilter>* f : {&capsule, &flatBox, &strip, &custom}) {
        EXPECT_EQ((*f)->drawnMeshAtDetail(0), (*f)->mesh());
        EXPECT_EQ((*f)->drawnMeshAtDetail(2), (*f)->meshAtDetail(2));
        EXPECT_EQ((*f)->drawnScale(), glm::vec3(1.0f));
    }
    // Taking the custom mesh away must also bring back the scale; a scale left at one would draw
    // the box of size 2 at unit size.
    custom->setMesh(nullptr);
    EXPECT_EQ(custom->drawnScale(), glm::vec3(2.0f)) << "back to the box, drawn at unit size";
    custom->size = {1, 5, 1};
    EXPECT_EQ(custom->drawnScale(), glm::vec3(1, 5, 1)) << "a new size is the new scale";
}

}  // namespace
