/*
 * Checks the blend shape weights of SkinnedMeshRenderer at two levels. The fixture loads an object
 * from JSON to test storing, looking up and rejecting weights by index; the last test adds a
 * MeshFilter and compares the bounds of the mesh it hands out after a frame. Weights are stored as
 * given and clamped when the mesh is shaped, so the two levels differ for values outside 0..100.
 */
#include "AnimFixture.h"

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/LogCapture.h"
#include "engine/render/MeshFilter.h"

using namespace engine;

class SkinnedMeshRendererTest : public AnimTest {
protected:
    SkinnedMeshRendererTest() {
        // "Breath" has no weight in the content and must load as 0. The order of this list sets
        // the indices the tests use.
        adopt(nlohmann::json::parse(R"({"objects": [{"name": "Camp", "components": [{"type": "SkinnedMeshRenderer",
            "fields": {"blendShapes": [{"name": "Packed", "weight": 100}, {"name": "Breath"}]}}]}]})"));
        mesh = GameObject::find("/Camp")->getComponent<SkinnedMeshRenderer>();
    }
    Ref<SkinnedMeshRenderer> mesh;
};

TEST_F(SkinnedMeshRendererTest, WeightsComeFromContentAndChangeByIndex) {
    EXPECT_EQ(mesh->blendShapeCount(), 2);
    EXPECT_EQ(mesh->getBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(mesh->getBlendShapeWeight(1), 0.0f);
    mesh->setBlendShapeWeight(1, 37.5f);
    EXPECT_EQ(mesh->getBlendShapeWeight(1), 37.5f);
    EXPECT_EQ(mesh->getBlendShapeIndex("Breath"), 1);
    // An unknown name gives -1, which is not a usable index: reading the weight at -1 logs an
    // error and returns 0.
    EXPECT_EQ(mesh->getBlendShapeIndex("Wave"), -1);
}

TEST_F(SkinnedMeshRendererTest, WeightsBelowZeroAreKept) {
    // The tent counts as set up at a weight of 0 or less.
    mesh->setBlendShapeWeight(0, -0.01f);
    EXPECT_EQ(mesh->getBlendShapeWeight(0), -0.01f);
}

TEST_F(SkinnedMeshRendererTest, AnIndexTheMeshLacksIsALoggedErrorAndChangesNothing) {
    LogCapture log;
    mesh->setBlendShapeWeight(2, 50.0f);
    EXPECT_EQ(mesh->getBlendShapeWeight(-1), 0.0f);
    EXPECT_EQ(mesh->getBlendShapeWeight(0), 100.0f);
    // One error comes from the write at index 2 and one from the read at -1; the valid read of
    // index 0 adds none.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "/Camp"));
}

// The mesh drawn is the filter's mesh moved part of the way to each shape by its weight (clamped
// to 0..100), remade only when a weight changes; the shared primitive is left alone.
TEST_F(SkinnedMeshRendererTest, TheDrawnMeshFollowsTheWeights) {
    auto go = GameObject::create("Tent");
    auto filter = go->addComponent<MeshFilter>();
    filter->shape = MeshShape::Box;
    filter->size = {2.0f, 2.0f, 2.0f};
    auto tent = go->addComponent<SkinnedMeshRenderer>();
    tent->blendShapes = {{"Packed", 0.0f, {1.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}}, {"Wide", 0.0f, {2.0f, 1.0f, 1.0f}}};
    // Taken before the first frame, while the filter still hands out the plain box, so the end of
    // the test can compare against it.
    const auto primitive = filter->mesh();
    struct Case {
        float packed, wide;
        glm::vec3 center, extents;
    } cases[] = {
        {0.0f, 0.0f, {0, 0, 0}, {1, 1, 1}},
        {100.0f, 0.0f, {0, -1, 0}, {1, 0, 1}},
        {50.0f, 0.0f, {0, -0.5f, 0}, {1, 0.5f, 1}},
        {0.0f, 100.0f, {0, 0, 0}, {2, 1, 1}},
        {150.0f, -20.0f, {0, -1, 0}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.packed << " " << c.wide);
        tent->setBlendShapeWeight(0, c.packed);
        tent->setBlendShapeWeight(1, c.wide);
        // The new weights reach the filter's mesh during a frame, so the bounds are read after
        // one.
        frames(1);
        const MeshBounds& b = filter->mesh()->bounds();
        EXPECT_NEAR(glm::distance(b.center, c.center), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(b.extents, c.extents), 0.0f, 1e-4f);
    }
    const unsigned version = filter->mesh()->version();
    frames(3);
    EXPECT_EQ(filter->mesh()->version(), version);
    EXPECT_NE(filter->mesh(), primitive);
    EXPECT_NEAR(primitive->bounds().extents.y, 1.0f, 1e-4f);
}
