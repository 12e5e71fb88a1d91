#include "AnimFixture.h"

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/LogCapture.h"

using namespace engine;

class SkinnedMeshRendererTest : public AnimTest {
protected:
    SkinnedMeshRendererTest() {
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
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "/Camp"));
}
