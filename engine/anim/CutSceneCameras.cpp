#include "engine/anim/CutSceneCameras.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void CutSceneCameras::begin(const std::vector<Camera*>& own) {
    show(nullptr);
    for (Camera* c : own) c->setEnabled(false);
}

Camera* CutSceneCameras::showing() const { return shown_.get(); }

void CutSceneCameras::show(Camera* camera) {
    // A shot camera destroyed mid-shot reads as none: the cameras held back come back then.
    if (camera == shown_.get() && (camera || heldBack_.empty())) return;
    if (Camera* previous = shown_.get()) previous->setEnabled(false);
    if (!camera) {
        shown_.reset();
        giveBack();
        return;
    }
    if (!shown_ && heldBack_.empty()) holdBackRenderingCameras();
    shown_ = refOf(camera);
    camera->setEnabled(true);
}

// Every camera that renders now, a shot camera among them, comes back as it was.
void CutSceneCameras::holdBackRenderingCameras() {
    for (const Ref<Camera>& c : GameObject::findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        heldBack_.push_back(c);
        c->setEnabled(false);
    }
}

void CutSceneCameras::giveBack() {
    for (const Ref<Camera>& c : heldBack_)
        if (Camera* camera = c.get()) camera->setEnabled(true);
    heldBack_.clear();
}

}  // namespace engine
