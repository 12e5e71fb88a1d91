/*
 * Checks which sound cues a cash or XP change plays and which popups it leaves showing, for two
 * ledger classes. The fixture adds a silent audio module and a sound manager with distinctly named
 * clips, then starts the ledger. Each check goes through run(), which marks the audio log, makes
 * one call and returns the cues logged since the mark together with the popups' state. A typed
 * test puts both ledgers through one table, and the last test covers rewards on EconomyManager
 * alone.
 */
#include "LedgerFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/audio/SoundManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EconomyManagerMainMenu.h"

#include <functional>
#include <memory>

using engine::AudioLogEntry;
using game::EconomyManager;
using game::EconomyManagerMainMenu;
using game::SoundManager;
using Played = std::vector<AudioLogEntry>;

namespace {

// A ledger beside a scene's sound manager on the silent output, whose cues are told apart by name.
template <class L>
class LedgerSounds : public LedgerFixture<L> {
protected:
    LedgerSounds() {
        engine::registerAudioTypes();
        game::registerGameAudioTypes();
        audio_ = &this->engine_.addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
        auto go = engine::GameObject::create("Sounds");
        // The object stays inactive until its source and clips are set, so the manager is never
        // active half filled; the ledger starts only after that.
        go->setActive(false);
        auto sounds = go->template addComponent<SoundManager>();
        sounds->mainSource = engine::GameObject::create("Main", &go->transform())->template addComponent<engine::AudioSource>();
        sounds->mainSource->playOnAwake = false;
        sounds->CashClip = clip("Cash");
        sounds->overTakeSound = clip("Overtake");
        sounds->errorClip = clip("Error");
        // No expected list names Deduct or Error. A deduction should ring Cash, so playing this
        // clip instead would fail on its name.
        sounds->rpDeductClip = clip("Deduct");
        go->setActive(true);
        this->startLedger();
    }

    // The cues one call sounded, and the popups it showed.
    struct Outcome {
        Played played;
        bool cashPopup, xpPopup;
    };
    Outcome run(const std::function<void(L&)>& call) {
        const std::size_t mark = audio_->logMark();
        call(*this->ledger);
        // The popups are read straight after the call with no frame in between, so this is the
        // state the call itself left.
        return {audio_->logSince(mark).entries, this->ledger->cashAnimObj->activeSelf(),
                this->ledger->xpAnimObj->activeSelf()};
    }

    // The clip is also kept in clips_, so it lives as long as the fixture does.
    engine::Ref<engine::AudioClip> clip(const std::string& name) {
        auto c = std::make_shared<engine::AudioClip>(std::vector<float>(500, 0.5f), 1000);
        c->name = name;
        clips_.push_back(c);
        return engine::Ref<engine::AudioClip>(c);
    }

    engine::AudioModule* audio_ = nullptr;
    std::vector<std::shared_ptr<engine::AudioClip>> clips_;
};

// The path must match the objects named in the LedgerSounds constructor, because whole log entries
// are compared: source path, clip name and kind.
const AudioLogEntry kCash{"/Sounds/Main", "Cash", "oneshot"};
const AudioLogEntry kOvertake{"/Sounds/Main", "Overtake", "oneshot"};

template <class L>
class BothLedgerSounds : public LedgerSounds<L> {};
using Ledgers = ::testing::Types<EconomyManager, EconomyManagerMainMenu>;
TYPED_TEST_SUITE(BothLedgerSounds, Ledgers);

}  // namespace

// What each change sounds and shows: cash changes ring once whatever their sign, the quiet ones
// (a wrong overtake's penalty, a silent XP or cash gain) play nothing, and only the ones with a
// popup show it.
TYPED_TEST(BothLedgerSounds, EachChangeSoundsItsCueOnceOrNothing) {
    using Call = std::function<void(TypeParam&)>;
    const struct {
        const char* what;
        Call call;
        Played played;
        bool cashPopup, xpPopup;
    } cases[] = {
        {"gain", [](TypeParam& l) { l.AddAmount(20, 5, false, false); }, {kCash}, true, true},
        {"deduction", [](TypeParam& l) { l.AddAmount(20, 5, true, true); }, {kCash}, true, true},
        {"nothing", [](TypeParam& l) { l.AddAmount(0, 0, false, false); }, {kCash}, true, true},
        {"wrong overtake", [](TypeParam& l) { l.MinusXpOnWrongOverTake(5); }, {}, false, true},
        {"quiet XP", [](TypeParam& l) { l.AddXP(40); }, {}, false, false},
        {"quiet cash", [](TypeParam& l) { l.AddCash(40); }, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have left both popups showing. Without this reset the wrong
        // overtake, which expects no cash popup, would fail after the "nothing" case.
        this->ledger->cashAnimObj->setActive(false);
        this->ledger->xpAnimObj->setActive(false);
        const auto outcome = this->run(c.call);
        EXPECT_EQ(outcome.played, c.played);
        EXPECT_EQ(outcome.cashPopup, c.cashPopup);
        EXPECT_EQ(outcome.xpPopup, c.xpPopup);
        // Runs the counters out before the next case. It comes after the outcome was taken, so
        // nothing that happens in these frames is judged.
        this->countToRest();
    }
}

using GameplayLedgerSounds = LedgerSounds<EconomyManager>;

TEST_F(GameplayLedgerSounds, TrafficRewardsPlayTheOvertakeCueAndALevelRewardTheCash) {
    ledger->xpOverTookObj = popup("OvertakePopup");
    ledger->animXPOverTookText = popupText("OvertakePopupText");
    ledger->xpSurvivedObj = popup("NearMissPopup");
    ledger->animXPSurvivedText = popupText("NearMissPopupText");
    const struct {
        const char* what;
        std::function<void(EconomyManager&)> call;
        Played played;
    } cases[] = {
        {"overtake", [](EconomyManager& l) { l.AddXpOnOverTake(10); }, {kOvertake}},
        {"near miss", [](EconomyManager& l) { l.AddXpOnSurvived(2); }, {kOvertake}},
        {"level complete", [](EconomyManager& l) { l.AddCashOnLevelComplete(50); }, {kCash}},
    };
    // No frames run between these cases; the fresh log mark in each run() is what keeps their cues
    // apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.call).played, c.played);
    }
    // Three overtakes in a row each sound, though they share one counter.
    EXPECT_EQ(run([](EconomyManager& l) {
                  for (int i = 0; i < 3; ++i) l.AddXpOnOverTake(5);
              }).played,
              (Played{kOvertake, kOvertake, kOvertake}));
}
