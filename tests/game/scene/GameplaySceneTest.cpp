// The gameplay scene as it ships, loaded with the game's own wiring and run headless: the
// references the missions, the goal and the HUD reach through the two holders; the pedals, engine
// buttons and layout choice of the riding HUD reaching the bike; the town's lake; the XP its traffic
// pays.
#include "app/Options.h"
#include "app/Wiring.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/ValueReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/bike/AutoManualController.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/bike/OverTakeEarnedPoints.h"
#include "game/bike/WrongDirMechanism.h"
#include "game/core/ReferenceManager.h"
#include "game/audio/AudioPause.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/shop/ShopManager.h"
#include "game/economy/shop/ShopPanel.h"
#include "game/economy/shop/WeaponSelection.h"
#include "game/economy/shop/WeaponsManager.h"
#include "game/frontend/VolumeMenuScript.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/missions/RoutePointer.h"
#include "game/onfoot/PickupObjectBehaviour.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/FpsWeapons.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class GameplayScene : public ::testing::Test {
protected:
    GameplayScene() {
        engine_ = app::headlessGame(KICKSTAND_ASSETS_DIR);
        engine_->prefs().setInt("unlockedMax", 3);  // a returning player: no control choice pauses the start
        engine_->loadScene(1);
        frames(30);
        refs_ = game::ReferenceManager::Instance();
        ui_ = game::UIManager::Instance();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }

    static bool under(const engine::Transform& t, const engine::GameObject& root) {
        for (const engine::Transform* p = &t; p; p = p->parent())
            if (&p->gameObject() == &root) return true;
        return false;
    }

    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<game::ReferenceManager> refs_;
    engine::Ref<game::UIManager> ui_;
};

TEST_F(GameplayScene, TheHoldersReachTheBikeItsCameraRiderAndHud) {
    ASSERT_TRUE(refs_);
    ASSERT_TRUE(ui_);
    ASSERT_TRUE(refs_->playerBike);
    engine::GameObject& bike = *refs_->playerBike;
    EXPECT_EQ(bike.tag, "Player");
    EXPECT_TRUE(bike.getComponent<game::BikeControl>());
    EXPECT_TRUE(bike.getComponent<game::WrongDirMechanism>());
    EXPECT_EQ(refs_->bikePos.get(), &bike.transform()) << "the goal's final turn reads the bike's own rotation";
    ASSERT_TRUE(refs_->bikeDirAfterLevelComplete);
    EXPECT_FALSE(under(*refs_->bikeDirAfterLevelComplete, bike)) << "the final heading is a fixed world marker";

    ASSERT_TRUE(refs_->bikeCamera);
    auto camera = refs_->bikeCamera->getComponent<game::BikeCamera>();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->target.get(), &bike.transform());
    EXPECT_EQ(&engine::Camera::main()->gameObject(), refs_->bikeCamera.get()) << "the traffic hides its respawns from this camera";
    ASSERT_TRUE(camera->BikeUI.bikeNeedle);
    EXPECT_TRUE(under(*camera->BikeUI.bikeNeedle, bike));
    EXPECT_TRUE(camera->BikeUI.speedText && camera->BikeUI.GearText && camera->BikeUI.tachometerNeedle && camera->BikeUI.barShiftGUI);

    ASSERT_TRUE(refs_->bikeRider);
    auto overtake = refs_->bikeRider->getComponent<game::OverTakeEarnedPoints>();
    ASSERT_TRUE(overtake);
    EXPECT_EQ(overtake->myBike.get(), &bike.transform());
    ASSERT_TRUE(overtake->leftOverTake && overtake->rightOverTake);
    for (const auto& collider : bike.getComponentsInChildren<engine::Collider>(true))
        EXPECT_TRUE(overtake->layerMask & (1 << collider->gameObject().layer))
            << "the overtake rays would find " << collider->gameObject().path();

    ASSERT_TRUE(refs_->headLight && refs_->strangerManSitPos && refs_->playerModel);
    EXPECT_TRUE(under(refs_->headLight->transform(), bike));
    EXPECT_TRUE(refs_->headLight->getComponent<engine::Light>());
    EXPECT_TRUE(under(*refs_->strangerManSitPos, bike));

    auto controls = game::AutoManualController::Instance();
    ASSERT_TRUE(controls);
    EXPECT_EQ(refs_->controlSelectionPanel.get(), controls->controlSelectionPanel.get());
    EXPECT_EQ(ui_->bikeEngineStartButton.get(), controls->startEngineBtn.get());
    EXPECT_EQ(ui_->bikeEngineOffButton.get(), controls->offEngineBtn.get());
    EXPECT_EQ(ui_->touchAutoControl.get(), controls->touchAutoCanvas.get());
    for (const auto* panel : {&ui_->GamePlayUI, &ui_->HeaderUI, &ui_->BikeControllerPanel, &ui_->WrongDirectionPanel,
                              &ui_->instructionPanel, &ui_->touchManualControl})
        EXPECT_TRUE(*panel);

    EXPECT_EQ(log_.count(engine::LogLevel::Error), 0);
}

TEST_F(GameplayScene, TheEngineButtonsAndPedalsOfTheHudDriveTheBike) {
    auto controls = game::AutoManualController::Instance();
    auto gameplay = game::GamePlayManager::Instance();
    ASSERT_TRUE(controls && gameplay && ui_ && refs_);
    auto bike = refs_->playerBike->getComponent<game::BikeControl>();

    // The pedal is held with a finger on the screen, as a player holds it.
    controls->BikeManualControl();
    frames(1);
    auto pedal = ui_->touchManualControl->transform().find("Accelerate");
    ASSERT_TRUE(pedal);
    auto* ui = engine_->module<engine::UiSystem>();
    ASSERT_TRUE(ui);
    const auto rect = ui->screenRect(*pedal);
    ASSERT_TRUE(rect);
    const glm::vec2 centre(rect->x + rect->z / 2, rect->y + rect->w / 2);
    EXPECT_EQ(ui->pointerDown(1, centre).target.get(), &pedal->gameObject());
    EXPECT_EQ(bike->accelFwd, 1.0f);
    frames(30);
    EXPECT_EQ(bike->accelFwd, 1.0f) << "held while the finger stays";
    ui->pointerUp(1, centre);
    EXPECT_EQ(bike->accelFwd, 0.0f);

    controls->BikeAutoConrol();
    ASSERT_TRUE(ui_->bikeEngineStartButton->activeInHierarchy());
    ui_->bikeEngineStartButton->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_TRUE(gameplay->isBikeEngineStart);
    frames(1);
    EXPECT_EQ(bike->accelFwd, 1.0f) << "a started engine rides by itself in the auto layout";
    EXPECT_TRUE(ui_->bikeEngineOffButton->activeInHierarchy());
    EXPECT_FALSE(ui_->bikeEngineStartButton->activeSelf());
    frames(120);
    EXPECT_GT(bike->speed, 5.0f);

    ui_->bikeEngineOffButton->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_FALSE(gameplay->isBikeEngineStart);
    EXPECT_EQ(bike->accelFwd, 0.0f);
    EXPECT_TRUE(ui_->bikeEngineStartButton->activeSelf());

    // Switching to the manual layout with the engine running must not leave the throttle held.
    ui_->bikeEngineStartButton->getComponent<engine::Button>()->onClick.invoke();
    controls->BikeControlSelectionPanel();
    auto manual = refs_->controlSelectionPanel->transform().find("Manual");
    ASSERT_TRUE(manual);
    manual->gameObject().getComponent<engine::Button>()->onClick.invoke();
    EXPECT_FALSE(gameplay->isAutoBikeControlActive);
    EXPECT_TRUE(ui_->touchManualControl->activeInHierarchy());
    EXPECT_EQ(bike->accelFwd, 0.0f);
    EXPECT_EQ(log_.count(engine::LogLevel::Error), 0);
}

TEST_F(GameplayScene, ARiderWhoFallsInTheLakeFailsTheMission) {
    auto gameplay = game::GamePlayManager::Instance();
    auto water = engine::GameObject::find("/World/Town/Lake/LakeWater");
    ASSERT_TRUE(gameplay && water && refs_ && ui_);
    engine::GameObject& bike = *refs_->playerBike;
    bike.transform().setPosition(water->transform().position() + glm::vec3(0.0f, 3.0f, 0.0f));
    bike.getComponent<engine::Rigidbody>()->setVelocity(glm::vec3(0.0f));
    EXPECT_FALSE(gameplay->levelFailed->activeSelf());
    frames(120);
    EXPECT_TRUE(gameplay->levelFailed->activeSelf());
    EXPECT_FALSE(ui_->GamePlayUI->activeSelf());
    EXPECT_FALSE(ui_->HeaderUI->activeSelf());
}

// A car of the town's traffic coming the other way in the next lane, passed at speed 55: one near
// miss of 5 XP with its popup.
TEST_F(GameplayScene, PassingATrafficCarInTheNextLanePaysXpWithItsPopup) {
    auto economy = game::EconomyManager::Instance();
    auto traffic = engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>();
    ASSERT_TRUE(economy && traffic && !traffic->cars().empty() && refs_);
    engine::GameObject& bike = *refs_->playerBike;
    const glm::vec3 at = bike.transform().position();
    bike.transform().setRotation(engine::Rotation::euler(0.0f, 180.0f, 0.0f));  // heading -z: its right is -x
    auto car = traffic->cars().front();
    car->setEnabled(false);  // it stands where it is put
    car->transform().setPositionAndRotation({at.x - 3.5f, at.y - 1.0f, at.z}, engine::Rotation::euler(0.0f, 0.0f, 0.0f));
    for (const auto& other : traffic->cars())
        if (other != car) other->gameObject().setActive(false);
    frames(1);
    const int before = engine_->prefs().getInt("currentXPs");
    bike.getComponent<engine::Rigidbody>()->setVelocity({0.0f, 0.0f, -20.5f});
    frames(3);
    EXPECT_EQ(engine_->prefs().getInt("currentXPs") - before, 5);
    EXPECT_TRUE(economy->xpSurvivedObj->activeSelf());
    EXPECT_FALSE(economy->xpOverTookObj->activeSelf());
}

// The bike's engine and effect voices as the shipped scene wires them: sound off in the settings,
// the control-selection panel and a failed mission each leave every one of them silent.
TEST_F(GameplayScene, SoundOffThePanelAndAFailureSilenceEveryBikeVoice) {
    auto sounds = game::SoundManager::Instance();
    ASSERT_TRUE(sounds && refs_ && sounds->bikeSounds);
    ASSERT_TRUE(under(sounds->bikeSounds->transform(), *refs_->playerBike)) << "bikeSounds holds the bike's own voices";
    const auto voices = sounds->bikeSounds->getComponentsInChildren<engine::AudioSource>(true);
    ASSERT_EQ(voices.size(), 6u);
    const auto audible = [&] {
        int n = 0;
        for (const auto& v : voices)
            if (v->isActiveAndEnabled() && v->isPlaying() && v->effectiveGain() > 0.0f) ++n;
        return n;
    };
    ASSERT_GT(audible(), 0) << "the engine idles at the start";

    auto settings = engine::GameObject::find("/PanelsCanvas/SettingsPanel");
    ASSERT_TRUE(settings);
    auto volume = settings->getComponent<game::VolumeMenuScript>();
    ASSERT_TRUE(volume);
    volume->SoundVolumeSet(false);
    frames(10);
    EXPECT_EQ(audible(), 0) << "with sound off";
    volume->SoundVolumeSet(true);
    frames(10);
    ASSERT_GT(audible(), 0) << "sound on again";

    auto controls = game::AutoManualController::Instance();
    ASSERT_TRUE(controls);
    controls->BikeControlSelectionPanel();
    frames(2);
    EXPECT_EQ(audible(), 0) << "with the control-selection panel up";
    controls->BikeManualControl();
    frames(10);
    ASSERT_GT(audible(), 0) << "riding again";

    game::GamePlayManager::Instance()->failed();
    frames(2);
    EXPECT_EQ(audible(), 0) << "after a failure";
}

// The settings panel's own buttons as the scene wires them, clicked in turn: within the settings
// check's 0.1 s every music source and every cue and loop source of the sound manager takes the
// mute and volume the click chose, and the other kind keeps its own.
TEST_F(GameplayScene, TheSettingsButtonsMuteAndRestoreTheScenesOwnSources) {
    const game::GameManager before = game::GameManager::Instance();
    auto volume = engine::GameObject::find("/PanelsCanvas/SettingsPanel")->getComponent<game::VolumeMenuScript>();
    auto sounds = game::SoundManager::Instance();
    ASSERT_TRUE(volume && sounds);
    std::vector<engine::Ref<engine::AudioSource>> music, cues;
    for (const auto& pause : sounds->gameObject().getComponentsInChildren<game::AudioPause>(true)) {
        auto source = pause->gameObject().getComponent<engine::AudioSource>();
        ASSERT_TRUE(source) << pause->gameObject().path();
        (pause->isMusic ? music : cues).push_back(source);
    }
    ASSERT_EQ(music.size(), 1u);
    ASSERT_EQ(music.front(), sounds->backgroundSource);
    ASSERT_NE(std::find(cues.begin(), cues.end(), sounds->mainSource), cues.end());
    volume->gameObject().setActive(true);
    frames(1);

    const struct {
        const char* what;
        engine::Ref<engine::GameObject> button;
        bool musicMute;
        float musicVolume;
        bool soundMute;
        float soundVolume;
    } clicks[] = {
        {"music off", volume->musicOffButton, true, 0.0f, false, 0.5f},
        {"sound off", volume->soundOffButton, true, 0.0f, true, 0.0f},
        {"music on", volume->musicOnButton, false, volume->musicvalue, true, 0.0f},
        {"sound on", volume->soundOnButton, false, volume->musicvalue, false, volume->soundvalue},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.button);
        EXPECT_TRUE(c.button->activeSelf()) << "the switch shows the button that changes the setting";
        c.button->getComponent<engine::Button>()->onClick.invoke();
        frames(9);  // 0.15 s
        for (const auto& m : music) {
            EXPECT_EQ(m->mute, c.musicMute) << m->gameObject().path();
            EXPECT_FLOAT_EQ(m->volume, c.musicVolume) << m->gameObject().path();
        }
        for (const auto& s : cues) {
            EXPECT_EQ(s->mute, c.soundMute) << s->gameObject().path();
            EXPECT_FLOAT_EQ(s->volume, c.soundVolume) << s->gameObject().path();
        }
        EXPECT_FALSE(c.button->activeSelf()) << "hidden once clicked";
    }
    game::GameManager::Instance() = before;
}

// The bike parked at the mission's start, in the town with its traffic and rider, comes to rest
// and reads speed 0, so it burns nothing while it stands.
TEST_F(GameplayScene, TheParkedBikeReadsZeroAndBurnsNoFuel) {
    ASSERT_TRUE(refs_);
    auto bike = refs_->playerBike->getComponent<game::BikeControl>();
    ASSERT_TRUE(bike);
    frames(300);
    EXPECT_EQ(bike->speed, 0.0f);
    const float fuel = bike->currentFuel;
    frames(180);
    EXPECT_EQ(bike->speed, 0.0f);
    EXPECT_EQ(bike->currentFuel, fuel);
}

// The auto layout's cruise on the shipped scene: started, the bike rides up to a steady speed by
// itself and holds it; the brake slows it while held; STOP, or a mission stopping the bike, ends it.
TEST_F(GameplayScene, TheAutoLayoutCruisesAtASteadySpeedUntilItsEngineStops) {
    auto controls = game::AutoManualController::Instance();
    auto gameplay = game::GamePlayManager::Instance();
    ASSERT_TRUE(controls && gameplay && ui_ && refs_);
    auto bike = refs_->playerBike->getComponent<game::BikeControl>();
    auto camera = refs_->bikeCamera->getComponent<game::BikeCamera>();
    // On an open road: a slower car ahead would set the pace, wherever the traffic's draws put one.
    auto traffic = engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>();
    ASSERT_TRUE(traffic);
    traffic->setEnabled(false);
    for (const auto& car : traffic->cars()) car->gameObject().setActive(false);
    controls->BikeAutoConrol();
    ui_->bikeEngineStartButton->getComponent<engine::Button>()->onClick.invoke();
    frames(6 * 60);
    const float cruising = bike->speed;
    EXPECT_GT(cruising, 35.0f);
    EXPECT_LT(cruising, 50.0f);
    frames(2 * 60);
    EXPECT_NEAR(bike->speed, cruising, 4.0f) << "a steady cruise";

    camera->BikeHandBrake(true);
    frames(60);
    EXPECT_LT(bike->speed, cruising - 5.0f) << "the brake slows the cruise";
    EXPECT_EQ(bike->accelFwd, 0.0f);
    camera->BikeHandBrake(false);
    frames(4 * 60);
    EXPECT_GT(bike->speed, 35.0f) << "let go of the brake, the cruise picks up again";

    ui_->bikeEngineOffButton->getComponent<engine::Button>()->onClick.invoke();
    frames(3 * 60);
    EXPECT_EQ(bike->accelFwd, 0.0f);
    EXPECT_LT(bike->speed, 20.0f) << "the engine stopped, the bike rolls to a halt";

    // A mission's stop (the contract the mission scripts follow) ends it the same way.
    ui_->bikeEngineStartButton->getComponent<engine::Button>()->onClick.invoke();
    frames(3 * 60);
    ASSERT_GT(bike->accelFwd, 0.0f);
    gameplay->isBikeEngineStart = false;
    camera->BikeAccelForward(0.0f);
    frames(30);
    EXPECT_EQ(bike->accelFwd, 0.0f) << "the cruise does not take the pedal back";
}

// The HUD's route pointer on the first mission: from the start it points ahead along High Street
// and gives the finish's distance along the route; turned about, it points the other way.
TEST_F(GameplayScene, TheRoutePointerPointsToTheNextWaypointAndGivesTheFinishDistance) {
    auto pointer = engine::GameObject::findObjectOfType<game::RoutePointer>();
    ASSERT_TRUE(pointer && pointer->arrow && pointer->distanceText && refs_);
    frames(2);
    EXPECT_TRUE(pointer->arrow->gameObject().activeInHierarchy());
    const auto angle = [&] {
        const float z = engine::Rotation::eulerAngles(pointer->arrow->transform().localRotation()).z;
        return z > 180.0f ? z - 360.0f : z;
    };
    EXPECT_LT(std::abs(angle()), 15.0f) << "Market Cross lies ahead";
    const std::string& text = pointer->distanceText->text;
    ASSERT_EQ(text.rfind("Finish ", 0), 0u) << text;
    const float metres = std::stof(text.substr(7));
    EXPECT_GT(metres, 400.0f) << text;
    EXPECT_LT(metres, 520.0f) << text << ": the route is about 0.45 km";

    engine::Transform& bike = refs_->playerBike->transform();
    // Market Cross lies east: ahead when the bike faces east (yaw 90), to the right (clockwise on
    // screen) when it faces north, to the left when south, behind when west.
    const struct {
        float yaw;
        float arrow;
    } turns[] = {{90.0f, 0.0f}, {0.0f, -90.0f}, {180.0f, 90.0f}, {270.0f, 180.0f}};
    for (const auto& t : turns) {
        SCOPED_TRACE(t.yaw);
        bike.setRotation(engine::Rotation::euler(0.0f, t.yaw, 0.0f));
        frames(1);
        float diff = std::fmod(std::abs(angle() - t.arrow), 360.0f);
        diff = std::min(diff, 360.0f - diff);
        EXPECT_LT(diff, 15.0f) << "arrow at " << angle();
    }

    refs_->playerBike->setActive(false);  // on foot
    frames(1);
    EXPECT_FALSE(pointer->arrow->gameObject().activeInHierarchy());
    auto box = pointer->gameObject().getComponent<engine::Graphic>();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->enabled()) << "no empty pill on foot";
    refs_->playerBike->setActive(true);
    frames(1);
    EXPECT_TRUE(box->enabled());
}

}  // namespace

namespace {

// References of the two holders that no part of the game wires yet; each piece of work that
// wires one takes it off this list, so the check below then holds it to being set.
const std::set<std::string> kNotWiredYet = {
    // On foot: what the hunting and servicing still bring, and the buttons no control uses yet.
    "ReferenceManager.dropObjects", "ReferenceManager.transparentMat", "UIManager.GetInCarButton",
    // Servicing: refuelling at the pump and changing the oil.
    "ReferenceManager.reFillGasolinePump", "ReferenceManager.lid", "ReferenceManager.GarageHut",
    // Missions still to come: the camp, the quests, the stranger, the dummy bike and the tutorial.
    "ReferenceManager.camp", "ReferenceManager.questPlayButton",
    "ReferenceManager.questContentParent",
    "ReferenceManager.bikeCameraNewPos", "UIManager.tutorialCompletePanel",
    // Crash indicators of the HUD.
    "UIManager.leftCrash", "UIManager.rightCrash", "UIManager.frontCrash",
};

}  // namespace

TEST_F(GameplayScene, EveryReferenceOfTheHoldersIsWiredButThoseNotWiredYet) {
    ASSERT_TRUE(refs_);
    ASSERT_TRUE(ui_);
    std::vector<std::string> empty;
    engine::ValueWriter writer;
    for (const engine::Component* holder : {static_cast<engine::Component*>(refs_.get()), static_cast<engine::Component*>(ui_.get())}) {
        const engine::TypeInfo* info = engine::TypeRegistry::instance().of(*holder);
        ASSERT_TRUE(info);
        for (const engine::FieldInfo& field : info->fields) {
            const nlohmann::json value = field.get(*holder, writer);
            if (value.is_null() || (value.is_array() && value.empty())) empty.push_back(info->name + "." + field.name);
        }
    }
    std::vector<std::string> missing, wiredNow;
    for (const std::string& name : empty)
        if (!kNotWiredYet.count(name)) missing.push_back(name);
    for (const std::string& name : kNotWiredYet)
        if (std::find(empty.begin(), empty.end(), name) == empty.end()) wiredNow.push_back(name);
    EXPECT_EQ(missing, std::vector<std::string>{}) << "references the game reaches, left empty in the shipped scene";
    EXPECT_EQ(wiredNow, std::vector<std::string>{}) << "wired now: take them off kNotWiredYet";
}

// The shop's lists fit the player the scene builds: each can entry is its carried model, each camp
// entry the model two further on, each weapon entry a weapon of the kit's list; the fuel can costs
// what the meter bills a unit, so a pump order never costs more than the rider can pay. The panel,
// the wheel and the weapons manager reach the kit's weapons.
TEST_F(GameplayScene, TheShopsListsFitTheCarriedModelsAndTheKitsWeapons) {
    auto shop = game::ShopManager::Instance();
    ASSERT_TRUE(shop);
    const engine::Transform& carried = refs_->PickUpObjects->transform();
    ASSERT_GE(shop->maintenanceItems.size(), 2u);
    for (std::size_t i = 0; i < shop->maintenanceItems.size(); ++i) {
        SCOPED_TRACE(shop->maintenanceItems[i].name);
        EXPECT_EQ(shop->maintenanceItems[i].itemIndex, static_cast<int>(i));
        ASSERT_TRUE(carried.child(static_cast<int>(i)));
        EXPECT_TRUE(carried.child(static_cast<int>(i))->gameObject().getComponent<game::PickupObjectBehaviour>());
    }
    EXPECT_EQ(shop->maintenanceItems[1].itemPrice, 4);
    for (std::size_t i = 0; i < shop->campItems.size(); ++i)
        EXPECT_TRUE(carried.child(static_cast<int>(i) + 2)) << shop->campItems[i].name;
    auto weapons = game::WeaponsManager::Instance();
    ASSERT_TRUE(weapons);
    ASSERT_TRUE(weapons->_playerWeapons);
    EXPECT_EQ(weapons->_playerWeapons.get(), refs_->fpsWeapons->getComponent<kits::fps::FpsWeapons>().get());
    // Each entry sells the weapon it names ("Blow Gun" the kit's BlowGun).
    for (const game::WeaponShopItem& item : shop->weaponItems) {
        SCOPED_TRACE(item.name);
        EXPECT_GT(item.weaponIndex, 0);
        EXPECT_FALSE(item.isBaughted);
        const kits::fps::FpsWeapon* weapon = weapons->_playerWeapons->weapon(item.weaponIndex);
        ASSERT_TRUE(weapon);
        std::string name = item.name;
        std::erase(name, ' ');
        EXPECT_EQ(weapon->gameObject().name, name);
        if (name == "BlowGun") {
            EXPECT_EQ(weapons->blowGun.get(), &weapon->gameObject());
        }
    }
    EXPECT_TRUE(weapons->blowGun);
    auto wheel = engine::GameObject::findObjectOfType<game::WeaponSelection>(true);
    ASSERT_TRUE(wheel);
    EXPECT_FALSE(wheel->gameObject().activeSelf());
    EXPECT_GE(wheel->weaponOrders.size(), weapons->_playerWeapons->weaponOrder.size());
    auto panel = engine::GameObject::findObjectOfType<game::ShopPanel>(true);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->weaponRows.size(), shop->weaponItems.size());
    EXPECT_EQ(panel->maintenanceRows.size(), shop->maintenanceItems.size());
    EXPECT_EQ(panel->campRows.size(), shop->campItems.size());
    EXPECT_FALSE(ui_->WeaponsButton->activeSelf()) << "nothing is bought yet";
}
