#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConstantsManager.h"
#include "game/core/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh store (seeded by the scene's ConstantsManager: cash 100, XP 0), the HUD texts and bar
// that UIManager holds, and a ledger of type L with its popups (inactive) and popup texts.
template <class L>
class LedgerFixture : public ::testing::Test {
protected:
    LedgerFixture() {
        engine::GameObject::create("Constants")->addComponent<game::ConstantsManager>();
        auto ui = engine::GameObject::create("UI")->addComponent<game::UIManager>();
        ui->gamePlayCoinsText = coins = label("Coins");
        ui->gamePlayXPText = xp = label("XP");
        ui->currentLevelText = mission = label("Mission");
        ui->xpFillBar = bar = engine::GameObject::create("XPBar")->addComponent<engine::Image>();
        bar->setFillAmount(0.0f);
    }

    // Creates the ledger and runs the first frame, in which it starts.
    void startLedger() {
        auto go = engine::GameObject::create("Ledger");
        ledger = go->addComponent<L>();
        ledger->cashAnimObj = popup("CashPopup");
        ledger->xpAnimObj = popup("XPPopup");
        ledger->animCashText = popupText("CashPopupText");
        ledger->animXPText = popupText("XPPopupText");
        frames(1);
    }

    void frames(int n) {
        for (int f = 0; f < n; ++f) engine_.frame(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // What the HUD's cash and XP numbers showed, one entry per frame in which each changed, until
    // neither has changed for 4 seconds.
    struct Shown {
        std::vector<std::string> cash, xp;
    };
    Shown countToRest(int maxFrames = 6000) {
        Shown shown;
        std::string lastCash = coins->text, lastXP = xp->text;
        for (int f = 0, still = 0; f < maxFrames && still < 240; ++f) {
            frames(1);
            ++still;
            if (coins->text != lastCash) shown.cash.push_back(lastCash = coins->text), still = 0;
            if (xp->text != lastXP) shown.xp.push_back(lastXP = xp->text), still = 0;
        }
        return shown;
    }

    static engine::Ref<engine::Text> label(const std::string& name) {
        auto text = engine::GameObject::create(name)->addComponent<engine::Text>();
        text->text = "-";
        return text;
    }
    static engine::Ref<engine::GameObject> popup(const std::string& name) {
        auto go = engine::GameObject::create(name);
        go->setActive(false);
        return go;
    }
    static engine::Ref<engine::Text> popupText(const std::string& name) {
        return engine::GameObject::create(name)->addComponent<engine::Text>();
    }

    engine::Engine engine_;
    engine::Ref<engine::Text> coins, xp, mission;
    engine::Ref<engine::Image> bar;
    engine::Ref<L> ledger;
};

// "n", "n+1", …, "m+1", "m": a count of one unit per change that shows one past its target.
inline std::vector<std::string> countSteps(int from, int to) {
    std::vector<std::string> out;
    const int dir = to >= from ? 1 : -1;
    for (int v = from + dir; v != to + 2 * dir; v += dir) out.push_back(std::to_string(v));
    out.push_back(std::to_string(to));
    return out;
}
