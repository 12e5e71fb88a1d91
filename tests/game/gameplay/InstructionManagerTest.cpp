/*
 * Plays instructions into a bare HUD and checks which text the panel shows, and for how long, as
 * game time is stepped on. An ordinary instruction is remembered in previousString and hides
 * itself later, a simple one just shows, and a prioritized one holds the text for its own time
 * before the remembered one returns. The tests step to just before and just after a due time and
 * compare.
 */
#include "GameplayFixture.h"

#include <glm/vec3.hpp>

// The instruction panel and its manager alone, without the HUD's reminders.
class InstructionTest : public GameplayTest {
protected:
    void SetUp() override {
        buildHud();
        instructions = object("Instructions")->addComponent<game::InstructionManager>();
        for (int i = 0; i < 17; ++i) instructions->instructionsText.push_back("text " + std::to_string(i));
        frames(1);
    }
    // All three are needed: the flag drops as soon as a hide begins, while the panel stays active
    // until its outro ends.
    bool showing(const std::string& text) const {
        return instructionPanel->activeSelf() && instructions->isInstctionisShowing && instructionText->text == text;
    }
};

TEST_F(InstructionTest, NumbersOutsideTheListShowHaveFun) {
    EXPECT_EQ(instructions->GetInstructionByIndex(16), "text 16");
    EXPECT_EQ(instructions->GetInstructionByIndex(99), "Have Fun!");
    EXPECT_EQ(instructions->GetInstructionByIndex(-1), "Have Fun!");
    // With an empty list even index 0 lies outside it.
    instructions->instructionsText.clear();
    instructions->ShowSimpleInstrucion(0);
    EXPECT_TRUE(showing("Have Fun!"));
}

TEST_F(InstructionTest, ASimpleInstructionStaysAndLeavesTheOrdinaryOneAlone) {
    instructions->ShowInstrucion(4, false, 0);
    instructions->ShowSimpleInstrucion(6);
    EXPECT_TRUE(showing("text 6"));
    EXPECT_EQ(instructions->previousString, "text 4");
    EXPECT_FALSE(instructions->prioritized);
}

TEST_F(InstructionTest, AnOrdinaryInstructionHidesItselfWithTheOutroTenSecondsLater) {
    instructions->ShowInstrucion(3, false, 0);
    EXPECT_TRUE(showing("text 3"));
    seconds(9.9);
    EXPECT_TRUE(showing("text 3"));
    seconds(0.15);
    EXPECT_FALSE(instructions->isInstctionisShowing);
    EXPECT_TRUE(instructionPanel->activeSelf()) << "the outro plays before the panel goes";
    EXPECT_TRUE(panelAnimation->isPlaying());
    seconds(0.3);
    EXPECT_FALSE(instructionPanel->activeSelf());
}

// Hides are not cancelled: the first one's hide takes the second instruction down after 6 seconds.
TEST_F(InstructionTest, TwoOrdinaryInstructionsFourSecondsApartShareTheFirstHide) {
    instructions->ShowInstrucion(3, false, 0);
    seconds(4.0);
    instructions->ShowInstrucion(4, false, 0);
    // This is 9.9 seconds after the first instruction; the next step reaches 10.4, past its hide
    // and outro, though the second is then only 6.4 seconds old.
    seconds(5.9);
    EXPECT_TRUE(showing("text 4"));
    seconds(0.5);
    EXPECT_FALSE(instructionPanel->activeSelf());
    EXPECT_FALSE(instructions->isInstctionisShowing);
    // At 14.4 seconds the second instruction's own hide has come due too and must leave the panel
    // hidden.
    seconds(4.0);
    EXPECT_FALSE(instructionPanel->activeSelf());
}

TEST_F(InstructionTest, APrioritizedInstructionGivesWayToTheOrdinaryOneAgain) {
    // Longer than the whole test, so the ordinary hide cannot take the panel down while the texts
    // are compared.
    instructions->wait = 100.0f;
    instructions->ShowInstrucion(4, false, 0);
    instructions->ShowInstrucion(0, true, 50);
    EXPECT_TRUE(instructions->prioritized);
    EXPECT_TRUE(showing("text 0"));
    EXPECT_EQ(instructions->previousString, "text 4");
    seconds(49.9);
    EXPECT_TRUE(showing("text 0"));
    seconds(0.2);
    EXPECT_FALSE(instructions->prioritized);
    EXPECT_TRUE(showing("text 4"));
    seconds(1.0);
    EXPECT_TRUE(showing("text 4")) << "shown again, not taken away by the hide's outro";
    EXPECT_NEAR(instructionPanel->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(InstructionTest, APrioritizedInstructionOnAHiddenPanelOnlyChangesTheText) {
    instructions->ShowInstrucion(16, true, 30);
    EXPECT_FALSE(instructionPanel->activeSelf());
    EXPECT_EQ(instructionText->text, "text 16");
    seconds(30.2);
    EXPECT_TRUE(instructionPanel->activeSelf());
    EXPECT_EQ(instructionText->text, "") << "back to the last ordinary instruction: none yet";
}

TEST_F(InstructionTest, ASecondPrioritizedInstructionRestartsTheWait) {
    instructions->ShowInstrucion(4, false, 0);
    instructions->ShowInstrucion(0, true, 50);
    seconds(10.0);
    instructions->ShowInstrucion(16, true, 30);
    // The second wait began at 10 seconds and ends at 40, so this stops at 39.9.
    seconds(29.9);
    EXPECT_EQ(instructionText->text, "text 16");
    seconds(0.2);
    EXPECT_EQ(instructionText->text, "text 4");
    instructions->ShowInstrucion(2, true, 100);
    // From 40.1 seconds this runs to 55.1, past the 50 at which the first wait would have put text
    // 4 back.
    seconds(15.0);
    EXPECT_EQ(instructionText->text, "text 2") << "the first wait, stopped, never comes due";
}
