/*
 * Waits frame by frame for a cut-scene to stop, then either finishes quietly or logs the reason
 * and runs the fallback.
 */
#include "game/missions/MissionCutScene.h"

#include "engine/anim/CutScene.h"
#include "engine/core/Log.h"

namespace game {

// The arguments are taken by value because the coroutine outlives the call; references to the
// caller's temporaries would dangle after the first wait.
engine::Routine MissionCutScene::watch(engine::Ref<engine::GameObject> cutScene, std::function<bool()> given,
                                       std::string operation, std::string missionPath, std::function<void()> fallback) {
    auto director = cutScene ? cutScene->getComponent<engine::CutScene>() : engine::Ref<engine::CutScene>();
    while (director && director->isPlaying()) co_await engine::WaitForNextFrame();
    // Asked only after the wait, so a signal given during the cut-scene counts.
    if (given()) co_return;
    const std::string what = !cutScene ? "the content has no cut-scene"
                             : !director ? "its cut-scene " + cutScene->path() + " has no CutScene"
                                         : "its cut-scene " + cutScene->path() + " ended without a signal";
    engine::logError("Mission at {}: {} calling {}, the mission goes on without it", missionPath, what, operation);
    fallback();
}

}  // namespace game
