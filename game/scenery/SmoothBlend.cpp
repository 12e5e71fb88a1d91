/*
 * Swings one blend shape's weight between blendTo and 0 without end. Each phase passes
 * blendTowards its goal and the other phase as the follow-up, which the tween's completion calls.
 * The mesh and index are checked again every half cycle.
 */
#include "game/scenery/SmoothBlend.h"

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void SmoothBlend::Phase1() { blendTowards(static_cast<float>(blendTo), &SmoothBlend::phase2); }

void SmoothBlend::phase2() { blendTowards(0.0f, &SmoothBlend::Phase1); }

void SmoothBlend::blendTowards(float weight, void (SmoothBlend::*next)()) {
    auto shape = getComponent<engine::SkinnedMeshRenderer>();
    if (!shape || blendIndex < 0 || blendIndex >= shape->blendShapeCount()) {
        engine::logError("SmoothBlend at {}: no blend shape {} on this object, the loop stops", describe(),
                         blendIndex);
        return;
    }
    engine::Ref<SmoothBlend> self(std::static_pointer_cast<SmoothBlend>(shared_from_this()));
    // Copied so that a change to blendIndex during a tween waits for the next half cycle.
    const int index = blendIndex;
    // Starting from the current weight avoids a jump when a phase is called midway.
    engine::Tween::value(shape, shape->getBlendShapeWeight(index), weight, timeToComplete,
                         [shape, index](float w) {
                             if (shape) shape->setBlendShapeWeight(index, w);
                         })
        .setOnComplete([self, next] {
            if (self) (self.get()->*next)();
        });
}

}  // namespace game
