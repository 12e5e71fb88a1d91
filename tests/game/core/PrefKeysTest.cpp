/*
 * Shows that a typed key is a thin view of the preference store: what it writes can be read by
 * plain name, and the reverse default applies only while the entry is absent.
 */
#include "CoreFixture.h"

#include "engine/core/Prefs.h"
#include "game/core/PrefKeys.h"

TEST_F(CoreTest, ATypedKeyWritesTheStoreEntryOfItsNameAndReadsItBack) {
    const game::PrefKey<int> count{"testCount"};
    const game::PrefKey<float> level{"testLevel"};
    const game::PrefKey<std::string> label{"testLabel"};
    EXPECT_FALSE(count.exists());
    EXPECT_EQ(count.read(7), 7) << "an absent entry reads as the given default";

    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; a detour through float
    // would return 16777216.
    count.write(16777217);
    level.write(0.25f);
    label.write("ready");
    EXPECT_TRUE(count.exists());
    EXPECT_EQ(count.read(), 16777217);
    EXPECT_EQ(engine::Prefs::getInt("testCount"), 16777217) << "the same entry the store keeps by name";
    EXPECT_FLOAT_EQ(level.read(), 0.25f);
    EXPECT_EQ(label.read(), "ready");

    game::keys::currentLevel.write(3);
    EXPECT_EQ(engine::Prefs::getInt("currentLevel"), 3);
}
