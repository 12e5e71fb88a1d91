/*
 * Checks how cameras are picked, ordered and filtered, and how a camera's matrices decide what is
 * in view. All tests but the last use a fixture whose engine exists before the first camera is
 * created. The selection tests change depth, tags and active state, then ask the camera queries
 * again. The geometry tests multiply projection by view, build a frustum from the product and
 * probe it with world-space spheres.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine;

class CameraTest : public ::testing::Test {
protected:
    Camera* camera(const std::string& name, float depth) {
        // The local reference ends with this call, so the returned pointer is good only while the
        // game object itself lives.
        auto c = GameObject::create(name)->addComponent<Camera>();
        c->depth = depth;
        return c.get();
    }
    Engine engine_;
};

TEST_F(CameraTest, ActiveCamerasDrawLowestDepthFirstAndTiesKeepTheirOrder) {
    Camera* hud = camera("HUD", 5);
    Camera* world = camera("World", -1);
    Camera* mirrorA = camera("Mirror A", 0);
    Camera* mirrorB = camera("Mirror B", 0);
    Camera* off = camera("Off", 1);
    off->setEnabled(false);
    Camera* inactive = camera("Inactive", 2);
    inactive->gameObject().setActive(false);
    auto parent = GameObject::create("Parent");
    // The child's own object stays active and its camera enabled; it drops out of the order only
    // because its parent is switched off.
    auto child = GameObject::create("Child", &parent->transform())->addComponent<Camera>();
    parent->setActive(false);

    // After the disabled, inactive and null entries are dropped, the depths sort to -1, 0, 0, 5.
    // Mirror A comes before Mirror B in the input, so the tie must keep that order.
    const auto order = Camera::drawOrder({hud, world, mirrorA, off, inactive, mirrorB, child.get(), nullptr});
    EXPECT_EQ(order, (std::vector<Camera*>{world, mirrorA, mirrorB, hud}));
}

TEST_F(CameraTest, TheCullingMaskPicksLayers) {
    Camera* c = camera("Camera", 0);
    struct Case {
        int mask, layer;
        bool seen;
    };
    // Layer n is seen when bit n of the mask is set: 1 << 5 shows layer 5 and hides layer 4.
    // Layers -1 and 32 stay unseen even with all bits set, since shifting a 32-bit int by such
    // amounts is undefined and the range has to be checked first.
    const Case cases[] = {
        {-1, 0, true},          {-1, 31, true},          {0, 0, false},  {1 << 5, 5, true}, {1 << 5, 4, false},
        {~(1 << 13), 13, false}, {~(1 << 13), 12, true}, {-1, -1, false}, {-1, 32, false},
    };
    for (const Case& k : cases) {
        c->cullingMask = k.mask;
        EXPECT_EQ(c->seesLayer(k.layer), k.seen) << k.mask << " / " << k.layer;
    }
}

TEST_F(CameraTest, TheMainCameraIsTheActiveOneTaggedSo) {
    EXPECT_FALSE(Camera::main());
    Camera* plain = camera("Plain", 0);
    Camera* tagged = camera("Tagged", 0);
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main().get(), tagged);
    tagged->gameObject().setActive(false);
    plain->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main().get(), plain);
    // A frame runs between the destroy and the next query, so the object need only be gone by the
    // end of that frame. The other tagged camera is still inactive here, which leaves no main
    // camera; plain must not be used from here on.
    Object::destroy(plain->gameObject().self());
    engine_.frame(0.02);
    EXPECT_FALSE(Camera::main());
    tagged->gameObject().setActive(true);
    EXPECT_EQ(Camera::main().get(), tagged);
}

TEST_F(CameraTest, ItLooksDownItsForwardAxisAndSeesOnlyBetweenItsClipPlanes) {
    Camera* c = camera("Camera", 0);
    c->nearClipPlane = 0.5f;
    c->farClipPlane = 100.0f;
    c->transform().setPosition({10, 0, 0});
    c->transform().setEulerAngles({0, 90, 0});  // facing +x
    // Projection times view maps world space to clip space, so the frustum built from it takes
    // world-space centres directly.
    const Frustum view(c->projectionMatrix(16.0f / 9.0f) * c->viewMatrix());
    const glm::vec4 ahead = c->projectionMatrix(1.0f) * c->viewMatrix() * glm::vec4(30, 0, 0, 1);
    EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y / ahead.w, 0.0f, 1e-4f);
    // A point to the camera's right (world -z when facing +x) lands on the right of the screen.
    const glm::vec4 right = c->projectionMatrix(1.0f) * c->viewMatrix() * glm::vec4(30, 0, -5, 1);
    EXPECT_GT(right.x / right.w, 0.0f);

    struct Case {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool visible;
    };
    // With the camera at x = 10 facing +x, the planes lie at x = 10.5 and x = 110. A sphere at 112
    // with radius 5 starts at 107 and is seen; one at 120 with radius 5 starts at 115 and is not.
    const Case cases[] = {
        {"straight ahead", {40, 0, 0}, 1, true},
        {"behind", {0, 0, 0}, 1, false},
        {"nearer than the near plane", {10.2f, 0, 0}, 0.1f, false},
        {"past the far plane", {120, 0, 0}, 5, false},
        {"straddling the far plane", {112, 0, 0}, 5, true},
        {"far off to the side", {30, 0, 60}, 2, false},
        {"large enough to reach into view from the side", {30, 0, 60}, 60, true},
    };
    for (const Case& k : cases) EXPECT_EQ(view.intersectsSphere(k.centre, k.radius), k.visible) << k.what;
}

TEST_F(CameraTest, NonsenseLensSettingsStillGiveAUsableProjection) {
    Camera* c = camera("Camera", 0);
    c->fieldOfView = 0;
    c->nearClipPlane = -1;
    c->farClipPlane = -5;
    // A zero aspect, a zero field of view and a far plane below the near one would each upset the
    // usual formula, for instance by dividing by zero. The test asks only for finite entries.
    const glm::mat4 p = c->projectionMatrix(0.0f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j])) << i << j;
}

// A shadow caster off to the side counts only when its shadow, cast along the light, reaches into view.
TEST_F(CameraTest, ASweptSphereTouchesTheViewWhereverItsWayEntersIt) {
    Camera* c = camera("Camera", 0);
    const Frustum view(c->projectionMatrix(16.0f / 9.0f) * c->viewMatrix());
    const struct {
        glm::vec3 centre;
        glm::vec3 sweep;
        bool touches;
    } cases[] = {
        {{0, 0, 10}, {0, 0, 0}, true},       // in view, going nowhere
        {{-40, 0, 10}, {0, 0, 0}, false},    // off to the left
        {{-40, 0, 10}, {60, 0, 0}, true},    // its way crosses the view
        {{-40, 0, 10}, {-60, 0, 0}, false},  // away from it
        {{0, 0, -20}, {0, 0, -50}, false},   // behind, going further back
        {{0, 0, -20}, {0, 0, 50}, true},     // behind, cast forward
    };
    // The camera sits at the origin looking along +z. The sweep of 60 carries the sphere from x =
    // -40 to x = 20 and so across the view, although neither end need be visible for it to count.
    for (const auto& k : cases)
        EXPECT_EQ(view.intersectsSweptSphere(k.centre, 1.0f, k.sweep), k.touches)
            << k.centre.x << "," << k.centre.z << " along " << k.sweep.x << "," << k.sweep.z;
}

TEST(CameraFrustum, ABoundingSphereReachesTheFarthestCornerOfTheStretchedBox) {
    const struct {
        glm::vec3 scale;
        float turnDegrees;
        glm::vec3 extents;
        float radius;
    } cases[] = {
        {{2, 3, 1}, 0, {1, 1, 1}, std::sqrt(14.0f)},
        {{3, 3, 3}, 40, {1, 1, 1}, 3.0f * std::sqrt(3.0f)},
        {{100, 0.2f, 8}, 30, {0.5f, 0.5f, 0.5f}, std::sqrt(50.0f * 50.0f + 0.1f * 0.1f + 4.0f * 4.0f)},
    };
    for (const auto& c : cases) {
        // The scale applies first, then the turn, then the move, so only the scale affects the
        // radius: extents {1, 1, 1} under {2, 3, 1} give sqrt(4 + 9 + 1).
        const glm::mat4 model = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {5, 1, -7}), glm::radians(c.turnDegrees),
                                                       glm::vec3(0, 1, 0)),
                                           c.scale);
        EXPECT_NEAR(Frustum::boundingRadius(model, c.extents), c.radius, 1e-3f) << c.scale.x << " " << c.turnDegrees;
    }
    // Sheared by a stretched parent over a turned child, the sphere still holds every corner.
    const glm::mat4 sheared = glm::scale(glm::mat4(1.0f), {4, 1, 1}) * glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0, 1, 0));
    const float r = Frustum::boundingRadius(sheared, {1, 1, 1});
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the index choose the signs: corner 5 is binary 101, giving {1, -1, 1}.
        // The zero w below leaves any translation out, so the length is measured from the box
        // centre.
        const glm::vec3 e{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
        EXPECT_LE(glm::length(glm::vec3(sheared * glm::vec4(e, 0.0f))), r + 1e-4f) << "corner " << corner;
    }
}

}  // namespace
