/*
 * Tests switching between weapons, dropping, and firing darts and instant shots from the camera.
 * The fixture hangs three weapons under the camera and sets hooks that write each switch, hit and
 * drop as a line of text, so a test can compare both what happened and in which order. Switching
 * takes time, so a test draws its weapon and waits before it fires. Shots go straight ahead from a
 * height of 1.6, and targets are placed to suit that.
 */
#include "FpsFixture.h"

#include "engine/core/LogCapture.h"
#include "kits/fps/FpsProjectile.h"
#include "kits/fps/FpsWeapon.h"

#include <string>
#include <vector>

// The camera's weapons root with empty hands (0), a blow gun shooting darts (1) and a gun (2).
class FpsWeaponsTest : public FpsTest {
protected:
    FpsWeaponsTest() {
        auto root = engine::GameObject::create("fpsWeapons", &camera_->transform());
        weapons_ = root->addComponent<kits::fps::FpsWeapons>();
        weapons_->aimTransform = camera_->transformRef();
        weapons_->playerObj = player_;
        weapons_->hud = hud_;
        // The place in this list is the weapon's number. The weapons are created as children of
        // the root, so weapons_ has to be set before this line.
        weapons_->weaponOrder = {weapon("EmptyHands", kits::fps::WeaponType::EmptyHands),
                                 weapon("BlowGun", kits::fps::WeaponType::Projectile),
                                 weapon("Gun", kits::fps::WeaponType::Instant)};
        auto dart = engine::GameObject::create("Dart", &weapons_->weaponOrder[1]->transform());
        dart->addComponent<kits::fps::FpsProjectile>();
        // The dart is a template kept inactive, so it does not fly or hit anything itself.
        dart->setActive(false);
        weapons_->weaponOrder[1]->projectileTemplate = dart;
        // The fractions are chosen to tell cutting from rounding: 37.9 has to arrive at the hook
        // as 37 and 12.7 as 12.
        weapons_->weaponOrder[1]->damage = 37.9f;
        weapons_->weaponOrder[2]->damage = 12.7f;
        auto& hooks = kits::fps::FpsHooks::current();
        hooks.weaponSwitchEnded = [this] {
            // Notes whether the weapon is visible at the moment the hook runs, which a check after
            // the switch could not tell.
            events_.push_back("switched to " + std::to_string(weapons_->currentWeapon) +
                              (weapons_->inHand()->gameObject().activeSelf() ? " in hand" : " not shown"));
        };
        hooks.projectileHit = [this](engine::GameObject& hit) { events_.push_back("projectile hit " + hit.name); };
        hooks.damage = [this](engine::GameObject& hit, glm::vec3 point, int damage, bool isGun) {
            events_.push_back("damage " + std::to_string(damage) + " to " + hit.name + (isGun ? " by gun" : ""));
            hitPoint_ = point;
        };
        hooks.drop = [this] { events_.push_back("drop"); };
        steps(1);
    }

    engine::Ref<kits::fps::FpsWeapon> weapon(const std::string& name, kits::fps::WeaponType type) {
        auto go = engine::GameObject::create(name, &weapons_->transform());
        go->transform().setLocalPosition({0.2f, -0.2f, 0.4f});
        auto w = go->addComponent<kits::fps::FpsWeapon>();
        w->weaponType = type;
        w->owned = true;
        w->ammo = 5;
        return w;
    }

    // Switches and waits for the whole sequence.
    void draw(int number) {
        weapons_->selectWeaponLocaly(number);
        seconds(1.0);
        events_.clear();
    }

    engine::Ref<kits::fps::FpsWeapons> weapons_;
    std::vector<std::string> events_;
    glm::vec3 hitPoint_{0.0f};
};

TEST_F(FpsWeaponsTest, ASwitchPutsAwayWaitsDrawsAndEndsWithTheHook) {
    EXPECT_TRUE(weapons_->weaponOrder[0]->gameObject().activeSelf());
    weapons_->selectWeaponLocaly(2);
    const auto& first = *weapons_->weaponOrder[0];
    // The number changes only after the old weapon is put away and the delay has passed. The test
    // looks halfway through this time and again 0.05 s after it.
    const float away = first.putAwayTime + weapons_->switchDelay;
    seconds(away * 0.5);
    EXPECT_EQ(weapons_->currentWeapon, 0) << "still putting the empty hands away";
    EXPECT_TRUE(events_.empty());
    seconds(away * 0.5 + 0.05);
    EXPECT_EQ(weapons_->currentWeapon, 2);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_TRUE(events_.empty()) << "the gun is still being drawn";
    seconds(weapons_->weaponOrder[2]->drawTime + 0.05);
    EXPECT_EQ(events_, std::vector<std::string>{"switched to 2 in hand"});
    // This is the height the weapon was given when it was made; the movement of drawing it must
    // not leave it shifted.
    EXPECT_NEAR(weapons_->weaponOrder[2]->transform().localPosition().y, -0.2f, 1e-5f) << "back at rest";
}

TEST_F(FpsWeaponsTest, AWeaponNumberOutsideTheListIsOneErrorNamingTheObject) {
    // Tries one past the last index, 2, and one below the first. The log capture is made anew for
    // each number, so the count starts from zero.
    for (int number : {3, -1}) {
        engine::LogCapture log;
        weapons_->selectWeaponLocaly(number);
        seconds(1.0);
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, weapons_->gameObject().path())) << number;
        EXPECT_EQ(weapons_->currentWeapon, 0);
        EXPECT_TRUE(events_.empty());
    }
}

TEST_F(FpsWeaponsTest, TheDropInputIsTheGamesDropOnlyWithEmptyHands) {
    weapons_->DropThrow();
    EXPECT_EQ(events_, std::vector<std::string>{"drop"});
    draw(2);
    weapons_->DropThrow();
    // The draw cleared the earlier drop, so an empty list means the gun in hand kept the hook from
    // being called.
    EXPECT_TRUE(events_.empty());
}

TEST_F(FpsWeaponsTest, ADartFliesDropsAndHitsACharacterWithItsDamage) {
    // The top of the box is at y = 1, below the camera's 1.6, so a dart flying level would pass
    // over it. Its near face is at z = 15 - 0.25 = 14.75.
    auto deer = box("Deer", {0.0f, 0.5f, 15.0f}, {4.0f, 1.0f, 0.5f});
    deer->layer = kits::fps::FpsProjectile::kDamageLayer;
    draw(1);
    weapons_->FirePress();
    steps(1);
    weapons_->FireRelease();
    EXPECT_EQ(weapons_->weaponOrder[1]->ammo, 4);
    auto dart = engine::GameObject::findObjectOfType<kits::fps::FpsProjectile>();
    ASSERT_TRUE(dart);
    // Looks once while the dart is in the air and again at 0.7 s, when it must have crossed the
    // distance.
    seconds(0.3);
    EXPECT_TRUE(events_.empty()) << "still in flight";
    EXPECT_LT(dart->velocity().y, -1.0f) << "falling";
    seconds(0.4);
    // The projectile's own hook comes before the damage, and a dart's damage carries the gun flag
    // too.
    const std::vector<std::string> expected = {"projectile hit Deer", "damage 37 to Deer by gun"};
    EXPECT_EQ(events_, expected);
    EXPECT_LT(hitPoint_.y, 1.0f) << "it dropped from the camera's height of 1.6";
    EXPECT_NEAR(hitPoint_.z, 14.75f, 0.05f);
    EXPECT_TRUE(dart->stuck());
    // Being a child of the deer, the dart moves along with it.
    EXPECT_EQ(dart->transform().parent(), &deer->transform()) << "stuck in the deer";
    EXPECT_TRUE(hud_->hitMarker->activeSelf());
}

TEST_F(FpsWeaponsTest, InstantHitsDamageOnlyCharactersAndEveryShotTakesARound) {
    struct Case {
        const char* what;
        int layer;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"character", kits::fps::FpsProjectile::kDamageLayer, {"damage 12 to Target by gun"}},
        {"wall", 0, {}},
    };
    draw(2);
    int ammo = weapons_->weaponOrder[2]->ammo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = box("Target", {0.0f, 1.6f, 20.0f}, {2.0f, 2.0f, 0.5f});
        target->layer = c.layer;
        steps(1);
        weapons_->FirePress();
        steps(1);
        weapons_->FireRelease();
        EXPECT_EQ(events_, c.events);
        // Counts down along with the weapon, from 5 to 4 after the first case and to 3 after the
        // second.
        EXPECT_EQ(weapons_->weaponOrder[2]->ammo, --ammo);
        events_.clear();
        engine::Object::destroy(target);
        // Leaves time for the gun to be ready again and for the old target to disappear before the
        // next case.
        seconds(1.0);
    }
    weapons_->weaponOrder[2]->ammo = 0;
    // The target is one that would take damage, so the empty list can only come from the missing
    // rounds.
    box("Target", {0.0f, 1.6f, 20.0f}, {2.0f, 2.0f, 0.5f})->layer = kits::fps::FpsProjectile::kDamageLayer;
    weapons_->FirePress();
    steps(2);
    EXPECT_TRUE(events_.empty()) << "no rounds, no shot";
}
