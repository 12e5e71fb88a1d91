/*
 * Both queries walk from the given transform up to the root on each call and cache nothing, so a
 * changed group counts from the next query on; disabled groups are skipped.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

float CanvasGroup::alphaAt(const Transform& t) {
    float a = 1.0f;
    // Each alpha is clamped before it multiplies, so a group at 2 cannot brighten a parent at 0.5.
    for (const Transform* p = &t; p; p = p->parent()) {
        for (const auto& g : p->gameObject().getComponents<CanvasGroup>())
            if (g->enabled()) a *= std::clamp(g->alpha, 0.0f, 1.0f);
    }
    return a;
}

bool CanvasGroup::interactableAt(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        for (const auto& g : p->gameObject().getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    }
    return true;
}

}  // namespace engine
