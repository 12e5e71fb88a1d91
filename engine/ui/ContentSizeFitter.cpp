/*
 * Measures an element once through LayoutGroup and writes the result to the axes set to
 * PreferredSize.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::fit() {
    RectTransform* rt = RectTransform::of(gameObject());
    if (!rt) return;
    // Measured before either write, so the height used below still belongs to the old width.
    const glm::vec2 preferred = LayoutGroup::preferredSizeOf(*rt);
    if (horizontalFit == FitMode::PreferredSize) rt->setSize(0, preferred.x);
    if (verticalFit == FitMode::PreferredSize) rt->setSize(1, preferred.y);
}

}  // namespace engine
