/*
 * Checks two front-end panels through their components, with no scene file. Each fixture builds
 * its panel on an inactive object, fills in the fields the component works from and only then lets
 * it be activated, since opening is the step under test. The settings tests follow a choice from
 * the panel into the shared GameManager or MainManager and back to the buttons shown. The
 * more-games tests follow a list of games into entries under a holder, and a click on an entry
 * into the log.
 */
#include "FrontendFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameManager.h"
#include "game/core/MainManager.h"
#include "game/frontend/MoreGamesHandler.h"
#include "game/frontend/VolumeMenuScript.h"

using engine::GameObject;
using game::GameManager;

namespace {

// The settings panel with restore volumes of its own, its six buttons all shown.
class SettingsTest : public FrontendTest {
protected:
    // GameManager is one instance for the whole process, so it is reset before and after each
    // test; otherwise a mute or volume set here would carry over into the next one.
    SettingsTest() { GameManager::Instance() = {}; }
    ~SettingsTest() override { GameManager::Instance() = {}; }

    // Returns the panel still inactive. The volumes and buttons are in place before the test
    // activates it, and activation is what brings the buttons in line with the mute state.
    engine::Ref<game::VolumeMenuScript> panel(float sound, float music) {
        auto go = GameObject::create("Settings");
        go->setActive(false);
        auto p = go->addComponent<game::VolumeMenuScript>();
        p->soundvalue = sound;
        p->musicvalue = music;
        for (auto* b : {&p->soundOnButton, &p->soundOffButton, &p->musicOnButton, &p->musicOffButton,
                        &p->tiltOnButton, &p->tiltOffButton})
            *b = GameObject::create("Button");
        return p;
    }
};

}  // namespace

TEST_F(SettingsTest, SwitchingOnRestoresThePanelsVolumeAndOpeningShowsTheMuteState) {
    auto p = panel(0.8f, 0.6f);
    p->gameObject().setActive(true);
    // The visible button is the one that offers the change: while music plays, the off button
    // shows, and once it is muted, the on button does.
    EXPECT_FALSE(p->musicOnButton->activeSelf());
    EXPECT_TRUE(p->musicOffButton->activeSelf());

    p->MusicVolumeSet(false);
    EXPECT_FLOAT_EQ(GameManager::Instance().musicvalue, 0.0f);
    EXPECT_TRUE(GameManager::Instance().isMusicMute);
    EXPECT_TRUE(p->musicOnButton->activeSelf());
    EXPECT_FALSE(p->musicOffButton->activeSelf());
    p->MusicVolumeSet(true);
    EXPECT_FLOAT_EQ(GameManager::Instance().musicvalue, 0.6f) << "the panel's volume, not the one before";
    EXPECT_FALSE(GameManager::Instance().isMusicMute);

    p->SoundVolumeSet(false);
    // The buttons are put in the wrong state by hand, so only a refresh on reopening can correct
    // them. The volume must stay at 0, because opening shows the state and does not restore sound.
    p->soundOnButton->setActive(false);
    p->soundOffButton->setActive(true);
    p->gameObject().setActive(false);
    p->gameObject().setActive(true);
    EXPECT_TRUE(p->soundOnButton->activeSelf());
    EXPECT_FALSE(p->soundOffButton->activeSelf());
    EXPECT_FLOAT_EQ(GameManager::Instance().soundvalue, 0.0f);
}

TEST_F(SettingsTest, TiltChoiceGoesToTheSurvivingMainManager) {
    // The tilt choice is written to MainManager::Instance, so a manager has to exist before the
    // panel is used.
    GameObject::create("Main")->addComponent<game::MainManager>();
    auto p = panel(0.5f, 0.2f);
    p->gameObject().setActive(true);
    p->TiltControllerSet(true);
    EXPECT_TRUE(game::MainManager::Instance->isTiltContollerSelectOrNot);
    EXPECT_FALSE(p->tiltOnButton->activeSelf());
    EXPECT_TRUE(p->tiltOffButton->activeSelf());
    p->TiltControllerSet(false);
    EXPECT_FALSE(game::MainManager::Instance->isTiltContollerSelectOrNot);
    EXPECT_TRUE(p->tiltOnButton->activeSelf());
}

namespace {

// A more-games panel on its own: an inactive entry template with an image and a button, and the
// holder the entries go under.
class MoreGamesTest : public FrontendTest {
protected:
    // Builds the panel with its holder already containing `existingEntries` children. They must be
    // there before activation, because a holder that is not empty keeps the list from being built.
    engine::Ref<game::MoreGamesHandler> handler(std::vector<game::GameInfo> games, int existingEntries = 0) {
        auto go = GameObject::create("MoreGames");
        go->setActive(false);
        auto h = go->addComponent<game::MoreGamesHandler>();
        h->_gamesForAndroid = std::move(games);
        h->moreGameTemplate = GameObject::create("Template");
        h->moreGameTemplate->addComponent<engine::Image>();
        h->moreGameTemplate->addComponent<engine::Button>();
        h->moreGameTemplate->setActive(false);
        h->moreGamePanel = GameObject::create("Panel");
        h->moreGamePanel->setActive(false);
        auto holder = GameObject::create("Holder");
        h->contentHolder = holder->transformRef();
        for (int e = 0; e < existingEntries; ++e) GameObject::create("Entry", &holder->transform());
        go->setActive(true);
        // One frame after activation gives the component its turn to fill the holder before a test
        // reads the children.
        frames(1);
        return h;
    }
    static game::GameInfo game(const std::string& sprite, const std::string& link) {
        return {"", engine::Resources::loadAsset<engine::Sprite>(sprite), link};
    }
};

}  // namespace

TEST_F(MoreGamesTest, EachGameBecomesAPictureButtonOpeningItsLink) {
    auto h = handler({game("Images/ActiveLevel", "mailto:ride-one"), game("Images/CurrentLevel", "mailto:ride-two")});
    const auto& entries = h->contentHolder->children();
    ASSERT_EQ(entries.size(), 2u);
    // The template is inactive, so an active entry shows that the copy was switched on.
    EXPECT_TRUE(entries[1]->gameObject().activeSelf());
    EXPECT_EQ(entries[1]->gameObject().getComponent<engine::Image>()->sprite->name, "Images/CurrentLevel");

    // The opened link is seen only through the log, so capture has to begin before the click. The
    // two links differ, which shows that each button kept its own.
    engine::LogCapture log;
    EXPECT_TRUE(entries[1]->gameObject().getComponent<engine::Button>()->click());
    EXPECT_TRUE(log.contains("mailto:ride-two"));
    EXPECT_FALSE(log.contains("mailto:ride-one"));
}

TEST_F(MoreGamesTest, AnEmptyListStillOpensAndClosesAndABuiltListIsNotRebuilt) {
    auto empty = handler({});
    EXPECT_EQ(empty->contentHolder->childCount(), 0);
    empty->OpenPanel();
    EXPECT_TRUE(empty->moreGamePanel->activeSelf());
    empty->ClosePanel();
    EXPECT_FALSE(empty->moreGamePanel->activeSelf());

    // With three entries present and one game listed, adding to the list would give 4 and
    // rebuilding it would give 1; a count of 3 means it was left alone.
    auto built = handler({game("Images/ActiveLevel", "mailto:ride-one")}, 3);
    EXPECT_EQ(built->contentHolder->childCount(), 3);
}
