// Each mission of the shipped game opens on its own first instruction: the HUD's greeting at scene
// start must not cover what the mission's script put up.
#include "app/Wiring.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/UIManager.h"
#include "game/gameplay/InstructionManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct MissionStart {
    int index;
    int instruction;
};

std::string shownText() {
    auto ui = game::UIManager::Instance();
    if (!ui || !ui->instructionPanel || !ui->instructionPanel->activeInHierarchy()) return "(no instruction showing)";
    const engine::Transform* line = ui->instructionPanel->transform().child(0);
    if (!line) return "(the panel has no text line)";
    auto text = line->gameObject().getComponent<engine::Text>();
    return text ? text->text : "(the panel has no text line)";
}

}  // namespace

TEST(MissionStartInstruction, EveryKindOfMissionOpensOnItsOwnFirstInstruction) {
    // Index → the first instruction its script shows: the gas station (first and return visit), the
    // oil shop, the bus stop, camping, hurdles, hunting and the water point.
    const MissionStart cases[] = {{1, 1}, {2, 10}, {3, 3}, {6, 5}, {8, 7}, {9, 6}, {11, 8}, {12, 9}};
    for (const MissionStart& c : cases) {
        SCOPED_TRACE("mission index " + std::to_string(c.index));
        auto engine = app::headlessGame(KICKSTAND_ASSETS_DIR);
        engine->prefs().setInt("unlockedMax", 18);  // a returning player: no control choice at the start
        engine->prefs().setInt("currentLevel", c.index);
        engine->loadScene(1);
        for (int i = 0; i < 10; ++i) engine->frame(1.0 / 60.0);
        auto instructions = game::InstructionManager::Instance();
        ASSERT_TRUE(instructions);
        EXPECT_EQ(shownText(), instructions->GetInstructionByIndex(c.instruction));
        EXPECT_EQ(instructions->previousString, instructions->GetInstructionByIndex(c.instruction));
    }
}
