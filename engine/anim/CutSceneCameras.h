#pragma once
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Camera;

// Which camera renders while a cut-scene shows its shots: one shot camera at a time, and the
// cameras that rendered before the first shot held back until the shots are over.
class CutSceneCameras {
public:
    // The cut-scene's own cameras render only in their shots.
    void begin(const std::vector<Camera*>& own);
    // Makes `camera` the only one that renders; null gives the screen back to the cameras held back.
    void show(Camera* camera);
    Camera* showing() const;

private:
    void holdBackRenderingCameras();
    void giveBack();

    Ref<Camera> shown_;
    std::vector<Ref<Camera>> heldBack_;
};

}  // namespace engine
