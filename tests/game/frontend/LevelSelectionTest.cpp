/*
 * Opens the menu on the level-selection panel with a given stored progress, presses entries and
 * checks what the panel shows and stores. The preference "unlockedMax" decides which entries are
 * open, and "currentLevel" records the last one chosen. The reward tests create the ad handler
 * themselves, set its flags by hand and run frames in between, so the order of flag, press and
 * elapsed time is what they test.
 */
#include "FrontendFixture.h"

#include "engine/core/LogCapture.h"
#include "game/frontend/LevelSelection.h"
#include "game/services/AdsRespnseHandle.h"

using engine::Button;
using engine::Image;
using engine::Prefs;
using engine::Text;
using engine::GameObject;
using game::AdsRespnseHandle;
using game::LevelSelection;

namespace {

// An image without a sprite reads as "none", which lets locked entries be compared in the same way
// as the others.
std::string spriteOf(const engine::Ref<Image>& image) { return image->sprite ? image->sprite->name : "none"; }

}  // namespace

// The menu opened on the level selection with "unlockedMax" as given.
class LevelSelectionTest : public FrontendTest {
protected:
    // The preferences are set before the scene loads because the scripts read them as they start.
    // "LevelSel" at 1 makes the menu open this panel by itself.
    void openWith(int unlockedMax) {
        writeScene(0, menuScene());
        Prefs::setInt("unlockedMax", unlockedMax);
        Prefs::setInt("LevelSel", 1);
        loadScene(0);
        frames(1);
        selection = find<LevelSelection>("/Canvas/Levels");
        ASSERT_TRUE(selection);
    }
    void press(int e) { ASSERT_TRUE(find<Button>(entry(e))->click()); }
    std::string background(int e) const { return spriteOf(find<Image>(entry(e))); }
    // Gives the corner in x and y and the size in z and w, so a centre is x + z / 2. An object
    // with no screen rectangle yields -1 in all four.
    glm::vec4 screenRect(const std::string& path) const {
        return ui->screenRect(engine::GameObject::find(path)->transform()).value_or(glm::vec4(-1));
    }

    engine::Ref<LevelSelection> selection;
};

TEST_F(LevelSelectionTest, UnlockedEntriesCurrentEntryHighlightAndScroll) {
    struct Case {
        int unlockedMax, current;
    };
    // Beyond the list reads as the last entry unlocked.
    const Case cases[] = {{0, 0}, {3, 3}, {entries - 1, entries - 1}, {50, entries - 1}};
    // With 3 unlocked, entries 0 to 2 show the active sprite, 3 the current one, and 4 to 7 keep
    // their lock and no sprite. A stored 50 is held at index 7, so no lock is left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlockedMax);
        openWith(c.unlockedMax);
        EXPECT_EQ(selection->j, c.current);
        for (int e = 0; e < entries; ++e) {
            SCOPED_TRACE(e);
            const bool unlocked = e <= c.current;
            EXPECT_EQ(active(entry(e) + "/Lock"), !unlocked);
            EXPECT_EQ(active(entry(e) + "/Number"), unlocked);
            EXPECT_EQ(background(e), e < c.current    ? "Images/ActiveLevel"
                                     : e == c.current ? "Images/CurrentLevel"
                                                      : "none");
        }
        // The lock of the current entry is hidden by now, yet its rectangle still marks where the
        // highlight must be centred.
        const glm::vec4 lock = screenRect(entry(c.current) + "/Lock");
        const glm::vec4 highlight = screenRect("/Canvas/Levels/List/Viewport/Content/Highlight");
        EXPECT_NEAR(highlight.x + highlight.z / 2, lock.x + lock.z / 2, 0.01f);
        EXPECT_NEAR(highlight.y + highlight.w / 2, lock.y + lock.w / 2, 0.01f);
        // The current entry is brought to the content's anchor: the top of the viewport.
        const glm::vec4 current = screenRect(entry(c.current));
        const glm::vec4 viewport = screenRect("/Canvas/Levels/List/Viewport");
        EXPECT_NEAR(current.y + current.w / 2, viewport.y, 0.01f);
        EXPECT_FALSE(Prefs::hasKey("currentLevel")) << "redrawing selects nothing";
    }
}

TEST_F(LevelSelectionTest, SelectingEntriesOfTheListWithThreeUnlocked) {
    openWith(3);
    auto go = find<Button>("/Canvas/Levels/Go");
    auto unlock = find<Button>("/Canvas/Levels/Unlock");

    // The next locked entry offers the unlock; without an ad handler the button keeps its state.
    press(4);
    EXPECT_FALSE(active("/Canvas/Levels/Go"));
    EXPECT_TRUE(active("/Canvas/Levels/Unlock"));
    EXPECT_TRUE(unlock->interactable);
    EXPECT_EQ(Prefs::getInt("currentLevel"), 4);
    EXPECT_EQ(find<Text>("/Canvas/Levels/Info")->text, "Task 5");
    EXPECT_EQ(find<Text>("/Canvas/Levels/Bio")->text, "Bio 5");
    EXPECT_EQ(find<Text>("/Canvas/Levels/Miles")->text, "5 km");

    // Further ahead: a disabled go button, and the choice is stored all the same.
    press(6);
    EXPECT_TRUE(active("/Canvas/Levels/Go"));
    EXPECT_FALSE(active("/Canvas/Levels/Unlock"));
    EXPECT_FALSE(go->interactable);
    EXPECT_EQ(Prefs::getInt("currentLevel"), 6);

    // An unlocked entry becomes the current one; the others unlocked show as active.
    press(1);
    // The press on entry 6 disabled this button, so choosing an open entry has to enable it again.
    EXPECT_TRUE(go->interactable);
    EXPECT_EQ(Prefs::getInt("currentLevel"), 1);
    EXPECT_EQ(background(1), "Images/CurrentLevel");
    // Entry 3 was the current one until this press and must fall back to the plain active sprite.
    for (int e : {0, 2, 3}) EXPECT_EQ(background(e), "Images/ActiveLevel") << e;
    EXPECT_EQ(background(4), "none");
    frames(1);
    const glm::vec4 lock = screenRect(entry(1) + "/Lock");
    const glm::vec4 highlight = screenRect("/Canvas/Levels/List/Viewport/Content/Highlight");
    EXPECT_NEAR(highlight.y + highlight.w / 2, lock.y + lock.w / 2, 0.01f);
}

// The indices 8 and -1 lie just past either end of the list. Each logs one error, and the refusal
// comes before "currentLevel" is written.
TEST_F(LevelSelectionTest, AnEntryOutsideTheListIsRefusedWithALoggedError) {
    openWith(3);
    engine::LogCapture log;
    selection->startLevel(entries);
    selection->startLevel(-1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
    EXPECT_FALSE(Prefs::hasKey("currentLevel"));
}

// Going from false to true and back shows that each press reads the flag afresh in both
// directions.
TEST_F(LevelSelectionTest, TheUnlockButtonIsInteractableExactlyWhenARewardedAdIsLoaded) {
    openWith(3);
    auto ads = GameObject::create("Ads")->addComponent<AdsRespnseHandle>();
    auto unlock = find<Button>("/Canvas/Levels/Unlock");
    for (bool loaded : {false, true, false}) {
        SCOPED_TRACE(loaded);
        ads->isRewardedAdLoaded = loaded;
        press(4);
        EXPECT_EQ(unlock->interactable, loaded);
    }
}

// The press selects entry 4, and UnclockNextLevel starts a sequence that waits for canGiveReward.
// Once the flag is up, the sequence raises "unlockedMax", clears the flag, redraws the list and
// selects the new entry.
TEST_F(LevelSelectionTest, APaidOutRewardUnlocksTheSelectedEntry) {
    openWith(3);
    auto ads = GameObject::create("Ads")->addComponent<AdsRespnseHandle>();
    ads->isRewardedAdLoaded = true;
    press(4);
    selection->UnclockNextLevel();

    // The sequence waits as long as the reward is not due.
    seconds(3);
    EXPECT_EQ(Prefs::getInt("unlockedMax"), 3);
    EXPECT_TRUE(active("/Canvas/Levels/Unlock"));

    ads->canGiveReward = true;
    // Allows 33 frames between the flag going up and the entry being unlocked.
    seconds(0.55);
    EXPECT_EQ(Prefs::getInt("unlockedMax"), 4);
    EXPECT_FALSE(ads->canGiveReward) << "the reward is granted once";
    EXPECT_EQ(selection->j, 4);
    EXPECT_EQ(background(4), "Images/CurrentLevel");
    EXPECT_EQ(background(3), "Images/ActiveLevel");
    EXPECT_FALSE(active(entry(4) + "/Lock"));
    EXPECT_TRUE(active("/Canvas/Levels/Go"));
    EXPECT_FALSE(active("/Canvas/Levels/Unlock"));
    EXPECT_TRUE(find<Button>("/Canvas/Levels/Go")->interactable);
    EXPECT_EQ(Prefs::getInt("currentLevel"), 4);

    // A later reward belongs to someone else's ad.
    ads->canGiveReward = true;
    // The sequence ended with its first grant, so a second flag finds nobody waiting and the
    // progress stays at 4.
    seconds(1);
    EXPECT_EQ(Prefs::getInt("unlockedMax"), 4);
}

TEST_F(LevelSelectionTest, WithoutAnAdHandlerTheUnlockButtonDoesNothing) {
    openWith(3);
    press(4);
    selection->UnclockNextLevel();
    seconds(2);
    EXPECT_EQ(Prefs::getInt("unlockedMax"), 3);
    EXPECT_TRUE(active("/Canvas/Levels/Unlock"));
    EXPECT_FALSE(active("/Canvas/Levels/Go"));
}
