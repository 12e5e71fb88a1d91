/*
 * Fills the more-games panel with one copy of the template per listed game, then opens, closes and
 * follows links on request. The entries are made in start, so opening the panel only shows them.
 */
#include "game/frontend/MoreGamesHandler.h"

#include "engine/platform/ExternalUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void MoreGamesHandler::start() {
    if (contentHolder->childCount() > 0) return;
    for (const GameInfo& game : _gamesForAndroid) {
        auto entry = engine::Object::instantiate(moreGameTemplate, contentHolder);
        // The template may wait inactive in the scene; its copies are the visible entries.
        entry->setActive(true);
        entry->getComponent<engine::Image>()->sprite = game.gamesSprites;
        auto button = entry->getComponent<engine::Button>();
        // Drops listeners the copy may carry from the template, leaving the link as its click
        // action.
        button->onClick.removeAllListeners();
        // The link is copied into the listener, which outlives this loop's reference to the game.
        button->onClick.addListener([self = engine::refOf(this), link = game.gamesLinks] {
            if (self) self->OpenGameLink(link);
        });
    }
}

void MoreGamesHandler::OpenPanel() { moreGamePanel->setActive(true); }

void MoreGamesHandler::ClosePanel() { moreGamePanel->setActive(false); }

void MoreGamesHandler::OpenGameLink(const std::string& _link) { engine::ExternalUrl::open(_link); }

}  // namespace game
