/*
 * Builds a small gameplay scene for the shop tests and gives them helpers to drive and read it.
 * The constructor registers the types, makes the engine and its modules, then builds the HUD, the
 * player and the managers, in that order because buildManagers() wires in objects the other two
 * made. It then installs the kit hooks and runs one frame. Tests buy through the shop and read the
 * result from the stored cash, the carried models, the weapon list, the popups and the audio log.
 */
#pragma once
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationModule.h"
#include "engine/anim/UIAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/audio/SoundManager.h"
#include "game/core/ConstantsManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/shop/ShopKitHooks.h"
#include "game/economy/shop/ShopManager.h"
#include "game/economy/shop/ShopTypes.h"
#include "game/economy/shop/WeaponsManager.h"
#include "game/gameplay/InstructionManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/onfoot/FpsKitHooks.h"
#include "game/onfoot/Pickable.h"
#include "game/onfoot/PickupObjectBehaviour.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/FpsWeapons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A gameplay scene cut down to what the shop talks to: the store (cash 100 from the first-run
// seeding), the ledger with its popups, the HUD's throw and weapons buttons, the carried models
// (0 the oil can, 1 the fuel can, 2 and 3 camp items), the kit's weapon list (0 the empty hands,
// then three weapons), the level manager, instructions and logged sounds, and the shop with
//   maintenance: Engine Oil 20, Fuel Can 4;  weapons: Blow Gun 30 (weapon 1), Gun 60 (weapon 2);
//   camp: Tent 25, Bedroll 10.
// Weapon 3 is in the kit but in no shop entry. The shop is built in the test's first frame, the
// game frozen as an open shop panel leaves it.
class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        engine::registerUiTypes();
        engine::registerAnimTypes();
        engine::registerAudioTypes();
        game::registerShopTypes();
        engine_ = std::make_unique<engine::Engine>();
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        audio_ = &engine_->addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
        object("Constants")->addComponent<game::ConstantsManager>();
        buildHud();
        buildPlayer();
        buildManagers();
        game::installFpsKitHooks();
        game::installShopKitHooks();
        frames(1);
    }
    ~ShopTest() override {
        // The hooks and the time scale are global and would carry over into the next test. This
        // body runs before the members are destroyed, so the hooks are gone by the time the engine
        // goes.
        kits::fps::FpsHooks::reset();
        engine::Time::setTimeScale(1.0f);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }
    // Real frames, so that a switch finishes even while the game is frozen.
    void settle() {
        // 60 frames make one second, ample for a weapon switch with 0.05 s each to put away and
        // draw. The scale stays at 1 afterwards, so a test that wants the game frozen again must
        // call openShop() once more.
        engine::Time::setTimeScale(1.0f);
        frames(60);
    }

    static engine::Ref<engine::GameObject> object(const std::string& name, engine::Ref<engine::GameObject> parent = {},
                                                  bool active = true) {
        // An empty parent makes a root object.
        auto go = engine::GameObject::create(name, parent ? &parent->transform() : nullptr);
        go->setActive(active);
        return go;
    }
    engine::Ref<engine::AudioClip> clip(const std::string& name) {
        auto c = std::make_shared<engine::AudioClip>(std::vector<float>(200, 0.5f), 1000);
        c->name = name;
        clips_.push_back(c);
        return engine::Ref<engine::AudioClip>(c);
    }
    // Gives clip names only, in the order they were played, so "Click" before "Cash" can be
    // checked.
    std::vector<std::string> playedSince(std::size_t mark) const {
        std::vector<std::string> out;
        for (const auto& entry : audio_->logSince(mark).entries) out.push_back(entry.clip);
        return out;
    }

    static int cash() { return engine::Prefs::getInt("totalCash"); }
    // Writes the store directly, past the ledger, so no popup or cue comes of it.
    static void setCash(int value) { engine::Prefs::setInt("totalCash", value); }
    // The shop panel freezes the game while it is open.
    void openShop() { levelManager->TogglePlayerControlUI(false, false, true); }
    // The model is a child's place under PickUpObjects. Camp items follow the two cans, so camp
    // item 0, the Tent, is model 2.
    bool carrying(int model) const { return carried->transform().child(model)->gameObject().activeSelf(); }
    // Together with carrying(), a count of 1 proves that a new item replaced the old one.
    int activeModels() const {
        int n = 0;
        for (auto* child : carried->transform().children()) n += child->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // Takes the place in weaponOrder, not in the shop's list: shop entry 0, the Blow Gun, is
    // weapon 1.
    kits::fps::FpsWeapon& weapon(int number) const { return *weapons->weapon(number); }

    void buildHud() {
        auto canvas = object("Canvas");
        ui = object("UI")->addComponent<game::UIManager>();
        ui->instructionPanel = object("InstructionPanel", canvas, false);
        ui->instructionPanel->addComponent<engine::UIAnimation>();
        instructionText = object("Text", ui->instructionPanel)->addComponent<engine::Text>();
        // Both buttons start hidden, so a visible throw button can only come from what the test
        // did.
        ui->ThrowButton = object("ThrowButton", canvas, false);
        ui->WeaponsButton = object("WeaponsButton", canvas, false);
        ui->gamePlayCoinsText = object("Coins", canvas)->addComponent<engine::Text>();
        ui->gamePlayXPText = object("XP", canvas)->addComponent<engine::Text>();
        ui->currentLevelText = object("Mission", canvas)->addComponent<engine::Text>();
        ui->xpFillBar = object("XPBar", canvas)->addComponent<engine::Image>();
    }

    void buildPlayer() {
        fpsCanvas = object("FpsCanvas");
        carried = object("PickUpObjects");
        for (int i = 0; i < 4; ++i) {
            // The order of creation fixes the model numbers, and all models start hidden, meaning
            // empty hands.
            auto model = object("Carried" + std::to_string(i), carried, false);
            // Only the two cans hold a quantity; cans[i] belongs to model i.
            if (i < 2) cans.push_back(model->addComponent<game::PickupObjectBehaviour>());
        }
        auto weaponsRoot = object("fpsWeapons");
        weapons = weaponsRoot->addComponent<kits::fps::FpsWeapons>();
        for (int i = 0; i < 4; ++i) {
            auto w = object("Weapon" + std::to_string(i), weaponsRoot)->addComponent<kits::fps::FpsWeapon>();
            w->drawTime = w->putAwayTime = 0.05f;
            weapons->weaponOrder.push_back(w);
        }
        // Only the empty hands are owned at first, so another owned weapon must have been bought.
        weapons->weaponOrder[0]->owned = true;
    }

    void buildManagers() {
        refs = object("References")->addComponent<game::ReferenceManager>();
        refs->FpsCanvas = fpsCanvas;
        refs->PickUpObjects = carried;
        refs->fpsWeapons = weapons->gameObjectRef();
        instructions = object("Instructions")->addComponent<game::InstructionManager>();
        // Each text carries its own index, so the text on the panel tells which instruction was
        // asked for.
        for (int i = 0; i < 17; ++i) instructions->instructionsText.push_back("text " + std::to_string(i));
        levelManager = object("LevelManager")->addComponent<game::LevelManager>();
        levelManager->_UIManager = ui;
        levelManager->_referenceManager = refs;
        // -1 means that nothing is carried; a refused purchase must leave it so.
        levelManager->currentPickUpID = -1;
        // Inactive until the sources and clips are in place, then switched on below.
        auto soundsObject = object("Sounds", {}, false);
        sounds = soundsObject->addComponent<game::SoundManager>();
        sounds->mainSource = object("Main", soundsObject)->addComponent<engine::AudioSource>();
        sounds->backgroundSource = object("Music", soundsObject)->addComponent<engine::AudioSource>();
        sounds->buttonClickClip = clip("Click");
        sounds->errorClip = clip("Error");
        sounds->CashClip = clip("Cash");
        soundsObject->setActive(true);
        auto ledgerObject = object("Ledger");
        ledger = ledgerObject->addComponent<game::EconomyManager>();
        ledger->cashAnimObj = object("CashPopup", ledgerObject, false);
        ledger->xpAnimObj = object("XPPopup", ledgerObject, false);
        // The texts sit on objects of their own beside the hidden popups.
        ledger->animCashText = object("CashPopupText", ledgerObject)->addComponent<engine::Text>();
        ledger->animXPText = object("XPPopupText", ledgerObject)->addComponent<engine::Text>();
        object("Weapons")->addComponent<game::WeaponsManager>();
        shop = object("Shop")->addComponent<game::ShopManager>();
        // The third value is the quantity a bought can holds. The last is the item index, which
        // must equal the entry's place in the list or the purchase is refused.
        shop->maintenanceItems = {{"Engine Oil", 20, 4, false, 0}, {"Fuel Can", 4, 4, false, 1}};
        // Here the last value is the kit's weapon number, which is one more than the entry's
        // place.
        shop->weaponItems = {{"Blow Gun", 30, false, 1}, {"Gun", 60, false, 2}};
        shop->campItems = {{"Tent", 25, false, 0}, {"Bedroll", 10, false, 1}};
    }

    // Declared first and so destroyed last: the clips and references below are released while the
    // engine still exists.
    std::unique_ptr<engine::Engine> engine_;
    // Points into the module that engine_ owns.
    engine::AudioModule* audio_ = nullptr;
    std::vector<std::shared_ptr<engine::AudioClip>> clips_;
    engine::Ref<engine::GameObject> fpsCanvas, carried;
    std::vector<engine::Ref<game::PickupObjectBehaviour>> cans;
    engine::Ref<kits::fps::FpsWeapons> weapons;
    engine::Ref<engine::Text> instructionText;
    engine::Ref<game::UIManager> ui;
    engine::Ref<game::ReferenceManager> refs;
    engine::Ref<game::InstructionManager> instructions;
    engine::Ref<game::LevelManager> levelManager;
    engine::Ref<game::SoundManager> sounds;
    engine::Ref<game::EconomyManager> ledger;
    engine::Ref<game::ShopManager> shop;
};
