#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutRebuilder::rebuild(Transform& root) {
    // The canvas size first: wrapped texts measure against it.
    if (auto canvas = root.gameObject().getComponent<Canvas>()) canvas->place();
    fit(root);
    place(root);
}

void LayoutRebuilder::fit(Transform& t) {
    for (Transform* child : t.children()) fit(*child);
    for (const auto& fitter : t.gameObject().getComponents<ContentSizeFitter>())
        if (fitter->enabled()) fitter->fit();
}

void LayoutRebuilder::place(Transform& t) {
    GameObject& go = t.gameObject();
    if (auto canvas = go.getComponent<Canvas>()) canvas->place();
    if (auto rt = go.getComponent<RectTransform>()) rt->syncPosition();
    for (const auto& group : go.getComponents<LayoutGroup>())
        if (group->enabled()) group->arrange();
    for (Transform* child : t.children()) place(*child);
}

}  // namespace engine
