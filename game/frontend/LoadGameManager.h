#pragma once
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace game {

// Loads a scene from the main menu behind the loading panel. The bar and the percentage show
// whole steps only: empty until the scene is read, then full.
class LoadGameManager : public Singleton<LoadGameManager> {
public:
    engine::Ref<engine::GameObject> levelsPanel;
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> progressText;

    void loadGame(int sceneIndex);

    engine::Routine LoadAsynchronously(int sceneIndex);

    BOOST_DESCRIBE_CLASS(LoadGameManager, (Singleton<LoadGameManager>),
                         (levelsPanel, mainMenuPanel, loadingPanel, loadingBar, progressText, loadGame), (), ())
};

}  // namespace game
