/*
 * Checks how two ledger classes store cash and XP changes, show them in popups and count the HUD
 * numbers to the new value. A typical test starts the ledger, makes a change, reads the store at
 * once, then lets countToRest() run the count and compares the texts it returns with countSteps().
 * Typed tests hold for both classes. The others pin down one class, such as the gameplay bar that
 * is full at 400 XP where the menu's needs 1000, or the gameplay ledger's separate traffic popups.
 */
#include "LedgerFixture.h"

#include "game/economy/EconomyManager.h"
#include "game/economy/EconomyManagerMainMenu.h"

#include <limits>

using engine::Color;
using engine::Prefs;
using game::EconomyManager;
using game::EconomyManagerMainMenu;

// What both ledgers share: the store, the popups and the counters.
template <class L>
class BothLedgers : public LedgerFixture<L> {};
using Ledgers = ::testing::Types<EconomyManager, EconomyManagerMainMenu>;
TYPED_TEST_SUITE(BothLedgers, Ledgers);

TYPED_TEST(BothLedgers, ZeroAmountsStillShowThePopupsRunTheCountersAndStore) {
    for (bool minus : {false, true}) {
        SCOPED_TRACE(minus ? "deducted" : "added");
        this->startLedger();
        this->ledger->AddAmount(0, 0, minus, minus);

        // The sign comes from the minus flag and not from the amount, so a zero deduction reads
        // "-0".
        EXPECT_EQ(this->ledger->animCashText->text, minus ? "-0" : "+0");
        EXPECT_EQ(this->ledger->animXPText->text, minus ? "-0" : "+0");
        EXPECT_EQ(this->ledger->animCashText->color, minus ? Color::red() : Color::white());
        EXPECT_TRUE(this->ledger->cashAnimObj->activeSelf());
        EXPECT_TRUE(this->ledger->xpAnimObj->activeSelf());
        EXPECT_EQ(Prefs::getInt("totalCash"), 100);
        EXPECT_EQ(Prefs::getInt("currentXPs"), 0);

        auto shown = this->countToRest();
        // A count takes one step past its target and then settles on it. Adding 0 to 100 shows 101
        // then 100, and deducting 0 shows 99 then 100.
        EXPECT_EQ(shown.cash, (minus ? std::vector<std::string>{"99", "100"} : std::vector<std::string>{"101", "100"}));
        EXPECT_EQ(shown.xp, (minus ? std::vector<std::string>{"-1", "0"} : std::vector<std::string>{"1", "0"}));
        // Each round starts its own ledger, so the old one is removed first.
        engine::Object::destroy(this->ledger->gameObjectRef());
    }
}

TYPED_TEST(BothLedgers, ADeductionBeyondTheBalanceCountsDownPastZeroAndStaysNegative) {
    this->startLedger();
    // The balance has no floor at zero: 100 - 150 is stored as -50.
    this->ledger->AddAmount(150, 0, true, false);
    EXPECT_EQ(Prefs::getInt("totalCash"), -50);
    EXPECT_EQ(this->ledger->animCashText->text, "-150");
    EXPECT_EQ(this->ledger->animCashText->color, Color::red());

    auto shown = this->countToRest();
    EXPECT_EQ(shown.cash, countSteps(100, -50));
    EXPECT_EQ(this->coins->text, "-50");
    EXPECT_EQ(this->ledger->animCashText->color, Color::red());

    // A later gain counts up from the negative balance.
    this->ledger->AddAmount(60, 0, false, false);
    EXPECT_EQ(Prefs::getInt("totalCash"), 10);
    EXPECT_EQ(this->countToRest().cash, countSteps(-50, 10));
}

TYPED_TEST(BothLedgers, TheCountWaitsTwoAndAHalfSecondsOfGameTimeThenStepsOneUnitAFrame) {
    this->startLedger();
    const std::string before = this->coins->text;
    this->ledger->AddAmount(20, 0, false, false);
    // Stops just short of the 2.5 s wait, so the text must not have moved yet.
    this->seconds(2.4);
    EXPECT_EQ(this->coins->text, before);

    // Paused, the wait stands still.
    engine::Time::setTimeScale(0.0f);
    this->seconds(10);
    EXPECT_EQ(this->coins->text, before);
    // The wait runs on game time, so the scale has to be back at 1 before the count can start.
    engine::Time::setTimeScale(1.0f);
    // 2.4 + 0.05 = 2.45 s of game time, still under 2.5. This holds only if the 10 paused seconds
    // were not counted.
    this->seconds(0.05);
    EXPECT_EQ(this->coins->text, before);

    // Every changed frame shows the next unit: no frame skips one.
    EXPECT_EQ(this->countToRest().cash, countSteps(100, 120));
}

TYPED_TEST(BothLedgers, TwoChangesWithinThePauseBothCountAndTheHudSettlesOnTheLatestValue) {
    this->startLedger();
    const std::string before = this->coins->text;
    this->ledger->AddAmount(30, 0, false, false);
    this->seconds(1);
    this->ledger->AddAmount(20, 0, false, false);
    EXPECT_EQ(Prefs::getInt("totalCash"), 150);

    // The first change's counter starts 2.5 s after it, not after the second change.
    this->seconds(1.4);
    // 1 + 1.4 = 2.4 s after the first change. The next 0.2 s bring it to 2.6 s, while the second
    // change is only 1.6 s old, so the text that moves is the first counter's.
    EXPECT_EQ(this->coins->text, before);
    this->seconds(0.2);
    EXPECT_NE(this->coins->text, before);

    auto shown = this->countToRest();
    // Stops the test here when nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(shown.cash.empty());
    EXPECT_EQ(shown.cash.back(), "150");
    // 151 is the final 150 plus the one step a count goes past its target. The values in between
    // are left open, as two counters write the same text.
    for (const auto& v : shown.cash) EXPECT_LE(std::stoi(v), 151);
}

using GameplayLedger = LedgerFixture<EconomyManager>;
using MenuLedger = LedgerFixture<EconomyManagerMainMenu>;

TEST_F(GameplayLedger, StartShowsTheStoredValuesWithTheMissionOneBased) {
    struct Case {
        int xp, level;
        float bar;
        const char* missionText;
    };
    // The bar is XP / 400 held between 0 and 1: 200 gives 0.5 and -20 gives 0. The mission text is
    // the stored level plus one, so 6 reads "7".
    const Case cases[] = {{0, 0, 0.0f, "1"}, {200, 0, 0.5f, "1"}, {400, 6, 1.0f, "7"}, {-20, 18, 0.0f, "19"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        // The values must be stored before startLedger(), because it is the start that puts them
        // on the HUD.
        Prefs::setInt("currentXPs", c.xp);
        Prefs::setInt("currentLevel", c.level);
        Prefs::setInt("totalCash", -7);
        startLedger();
        EXPECT_EQ(coins->text, "-7");
        EXPECT_EQ(xp->text, std::to_string(c.xp));
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.bar);
        EXPECT_EQ(mission->text, c.missionText);
        engine::Object::destroy(ledger->gameObjectRef());
    }
}

// With 200 XP stored, a start that drew the HUD would change the "-" texts and move the bar off 0.
TEST_F(MenuLedger, StartLeavesTheHudAlone) {
    Prefs::setInt("currentXPs", 200);
    startLedger();
    EXPECT_EQ(coins->text, "-");
    EXPECT_EQ(xp->text, "-");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
}

// The bar keeps the value of the count's last step, one past the target.
TEST_F(GameplayLedger, XpBarIsFullFrom400AndKeepsTheLastStep) {
    Prefs::setInt("currentXPs", 199);
    startLedger();
    ledger->AddXP(1);
    EXPECT_EQ(countToRest().xp, countSteps(199, 200));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 201.0f / 400.0f);
    // 200 + 300 = 500 lies beyond the 400 that fill the bar, so the fill is held at 1.
    ledger->AddXP(300);
    countToRest();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(MenuLedger, XpBarIsFullOnlyFrom1000) {
    Prefs::setInt("currentXPs", 499);
    startLedger();
    ledger->AddXP(1);
    EXPECT_EQ(countToRest().xp, countSteps(499, 500));
    // The last step is 501, one past the target of 500. Measured against the gameplay ledger's 400
    // the bar would already be full.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 501.0f / 1000.0f);
}

TEST_F(GameplayLedger, FiveOvertakesInOneSecondKeepOneCounterThatStartsAfterTheLast) {
    startLedger();
    ledger->xpOverTookObj = popup("OvertakePopup");
    ledger->animXPOverTookText = popupText("OvertakePopupText");
    const int rewards[] = {10, 5, 2, 10, 5};
    for (int reward : rewards) {
        ledger->AddXpOnOverTake(reward);
        // The five rewards are 0.2 s apart, so each one arrives while the counter of the one
        // before is still waiting and takes its place.
        seconds(0.2);
    }
    EXPECT_EQ(Prefs::getInt("currentXPs"), 32);
    // The popup shows the latest reward alone, not the sum of 32 that is stored.
    EXPECT_EQ(ledger->animXPOverTookText->text, "+5");
    EXPECT_EQ(ledger->animXPOverTookText->color, Color::white());
    EXPECT_TRUE(ledger->xpOverTookObj->activeSelf());
    EXPECT_FALSE(ledger->xpAnimObj->activeSelf());

    // 2.5 s after the last overtake; 0.2 s of it have passed.
    seconds(2.25);
    // 2.45 s have passed since the last overtake but 3.25 s since the first, so a counter left
    // over from the first would have moved the text by now.
    EXPECT_EQ(xp->text, "0");
    // From the value before the last overtake to the final one, counted once.
    EXPECT_EQ(countToRest().xp, countSteps(27, 32));
}

TEST_F(GameplayLedger, ANearMissUsesItsOwnPopupAndTheSameTrafficCounter) {
    startLedger();
    ledger->xpOverTookObj = popup("OvertakePopup");
    ledger->animXPOverTookText = popupText("OvertakePopupText");
    ledger->xpSurvivedObj = popup("NearMissPopup");
    ledger->animXPSurvivedText = popupText("NearMissPopupText");
    ledger->AddXpOnOverTake(10);
    seconds(1);
    ledger->AddXpOnSurvived(2);
    EXPECT_EQ(ledger->animXPSurvivedText->text, "+2");
    EXPECT_TRUE(ledger->xpSurvivedObj->activeSelf());
    // The near miss comes 1 s after the overtake, within its wait, and replaces that counter. The
    // count therefore runs from 10, the value before the near miss, and not from 0.
    EXPECT_EQ(countToRest().xp, countSteps(10, 12));
}

TEST_F(MenuLedger, AnOvertakeIsAnOrdinaryXpChange) {
    startLedger();
    ledger->AddXpOnOverTake(10);
    EXPECT_EQ(ledger->animXPText->text, "+10");
    EXPECT_TRUE(ledger->xpAnimObj->activeSelf());
    EXPECT_EQ(Prefs::getInt("currentXPs"), 10);
    EXPECT_EQ(countToRest().xp, countSteps(0, 10));
}

TEST_F(GameplayLedger, WrongOvertakeAndLevelRewardShowTheirSigns) {
    startLedger();
    ledger->MinusXpOnWrongOverTake(5);
    EXPECT_EQ(ledger->animXPText->text, "-5");
    EXPECT_EQ(ledger->animXPText->color, Color::red());
    EXPECT_EQ(Prefs::getInt("currentXPs"), -5);
    ledger->AddCashOnLevelComplete(50);
    EXPECT_EQ(ledger->animCashText->text, "+50");
    EXPECT_EQ(Prefs::getInt("totalCash"), 150);
    // The XP and cash counters are both waiting here and run side by side, each on its own text.
    auto shown = countToRest();
    EXPECT_EQ(shown.xp, countSteps(0, -5));
    EXPECT_EQ(shown.cash, countSteps(100, 150));
}

// Values past 2^24 show exactly: no float on the way from the ledger's integers to its texts.
TEST_F(GameplayLedger, CashAndXpPastTwoToThe24ShowEveryDigit) {
    startLedger();
    Prefs::setInt("totalCash", 16777217);
    Prefs::setInt("currentXPs", 33554433);
    // The values were stored after the start, so the HUD has to be refreshed to show them.
    ledger->RefreshGamePlayEconomy();
    EXPECT_EQ(coins->text, "16777217");
    EXPECT_EQ(xp->text, "33554433");

    ledger->AddAmount(2, 3, false, false);
    auto shown = countToRest();
    EXPECT_EQ(shown.cash, countSteps(16777217, 16777219));
    EXPECT_EQ(shown.xp, countSteps(33554433, 33554436));

    // This change is not counted to rest: at one unit a frame it would take over 123 million
    // frames.
    ledger->AddAmount(123456789, 987654321, false, true);
    EXPECT_EQ(ledger->animCashText->text, "+123456789");
    EXPECT_EQ(ledger->animXPText->text, "-987654321");
    EXPECT_EQ(Prefs::getInt("totalCash"), 16777219 + 123456789);
}

// Cash and XP are 32-bit and stop at their limits; the count ends on the limit itself.
TYPED_TEST(BothLedgers, ChangesPastThe32BitRangeStopAtItsLimits) {
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    // An empty shown list means that only the store is checked. In the last case the amount is the
    // lowest int, whose negation does not fit in an int, so the deduction must not simply flip its
    // sign.
    const struct {
        int balance, amount;
        bool minus;
        int stored;
        // In the first two cases the count is a single text, the limit itself, because the usual
        // step past the target would leave the int range.
        std::vector<std::string> shown;
    } cases[] = {
        {top - 1, 100, false, top, {"2147483647"}},
        {bottom + 1, 100, true, bottom, {"-2147483648"}},
        {top, top, false, top, {}},
        {-100, top, true, bottom, {}},
        {100, bottom, true, top, {}},
    };
    this->startLedger();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + (c.minus ? " - " : " + ") + std::to_string(c.amount));
        Prefs::setInt("totalCash", c.balance);
        Prefs::setInt("currentXPs", c.balance);
        // One ledger serves all cases, so the HUD texts are set to the case's balance by hand
        // along with the store.
        this->coins->text = this->xp->text = std::to_string(c.balance);
        this->ledger->AddAmount(c.amount, c.amount, c.minus, c.minus);
        EXPECT_EQ(Prefs::getInt("totalCash"), c.stored);
        EXPECT_EQ(Prefs::getInt("currentXPs"), c.stored);
        // Counting from -100 down to the lowest int would take over two billion frames. Skipped
        // cases leave their counters waiting, so the counted cases have to come first in the
        // table.
        if (c.shown.empty()) continue;
        auto shown = this->countToRest();
        EXPECT_EQ(shown.cash, c.shown);
        EXPECT_EQ(shown.xp, c.shown);
    }
}
