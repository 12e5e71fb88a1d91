#pragma once
#include "engine/core/GameObject.h"
#include "game/frontend/GameInfo.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

// The cross-promotion panel: a row of picture buttons, one per game, each opening its page.
class MoreGamesHandler : public engine::Behaviour {
public:
    // The list is built from this one on every platform.
    std::vector<GameInfo> _gamesForAndroid;
    std::vector<GameInfo> _gamesForIOS;
    // One entry: an object carrying an image and a button.
    engine::Ref<engine::GameObject> moreGameTemplate;
    engine::Ref<engine::GameObject> moreGamePanel;
    engine::Ref<engine::Transform> contentHolder;

    // Builds the list once: entries already under the holder are kept as they are.
    void start() override;

    void OpenPanel();
    void ClosePanel();
    void OpenGameLink(const std::string& _link);

    BOOST_DESCRIBE_CLASS(MoreGamesHandler, (engine::Behaviour),
                         (_gamesForAndroid, _gamesForIOS, moreGameTemplate, moreGamePanel, contentHolder, OpenPanel,
                          ClosePanel, OpenGameLink),
                         (), ())
};

}  // namespace game
