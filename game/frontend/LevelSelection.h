#pragma once
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/frontend/LevelsInformation.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The mission list of the main menu: locks and labels from "unlockedMax", the current entry's
// background and highlight, the go and unlock-by-ad buttons, the chosen mission's description,
// and the choice itself, stored under "currentLevel" for the gameplay scene. Every list is
// indexed by entry number, which is also the mission index.
class LevelSelection : public engine::Behaviour {
public:
    std::int32_t i = 0;
    // The highest unlocked entry as the last redraw left it.
    std::int32_t j = 0;
    std::int32_t k = 0;
    // Their count is the number of entries.
    std::vector<engine::Ref<engine::GameObject>> _levelLocks;
    std::vector<engine::Ref<engine::GameObject>> levelNoText;
    std::vector<engine::Ref<engine::Button>> levelsButtons;
    std::vector<LevelsInformation> levelsInformation;
    engine::Ref<engine::GameObject> activeLevelAnim;
    engine::Ref<engine::Button> levelGoBtn;
    engine::Ref<engine::Button> levelUnlockBtn;
    engine::Ref<engine::GameObject> GoButton;
    engine::Ref<engine::GameObject> UnlockButton;
    engine::Ref<engine::Text> levelsInfoText;
    engine::Ref<engine::Text> bioMeText;
    engine::Ref<engine::Text> milesText;
    // Each carries the image that shows the entry's background.
    std::vector<engine::Ref<engine::GameObject>> levelsImagesChange;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Image> Loading_Bar;
    engine::Ref<engine::Text> Loading_Progress_text;
    // Its content must be contentPanel: the list scrolls by moving it.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentPanel;
    std::int32_t count = 0;

    inline static const std::string activeSprite = "Images/ActiveLevel";
    inline static const std::string currentSprite = "Images/CurrentLevel";
    static constexpr float rewardPollSeconds = 0.5f;

    void start() override;

    void checkUnlocked();
    void startLevel(int entry);
    void SnapTo(const engine::Ref<engine::Transform>& target);
    void UnclockNextLevel();
    void loadScene(int scene);

    engine::Routine WaitForCompleteAd();

private:
    static bool rewardDue();
    int entryCount() const { return static_cast<int>(_levelLocks.size()); }
    void setBackground(int entry, const std::string& sprite);
    void moveHighlightTo(int entry);
    void snapToEntry(int entry);
    void showGoButton(bool interactable);

public:
    BOOST_DESCRIBE_CLASS(LevelSelection, (engine::Behaviour),
                         (i, j, k, _levelLocks, levelNoText, levelsButtons, levelsInformation, activeLevelAnim,
                          levelGoBtn, levelUnlockBtn, GoButton, UnlockButton, levelsInfoText, bioMeText, milesText,
                          levelsImagesChange, loadingPanel, Loading_Bar, Loading_Progress_text, scrollRect,
                          contentPanel, count, checkUnlocked, startLevel, SnapTo, UnclockNextLevel, loadScene),
                         (), ())
};

}  // namespace game
