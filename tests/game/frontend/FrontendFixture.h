/*
 * Gives each test a fresh engine over a temporary content folder, with JSON builders for the
 * scenes and missions it reads. A test writes its scene files and stored preferences first, then
 * calls loadScene, then advances time with frames or seconds and looks at objects by path. The
 * builders link objects by absolute path strings, so the node names, the references in component
 * fields and the paths used in tests have to agree. Renaming or moving a node means changing all
 * three.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "kits/analytics/AnalyticsModule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// A headless engine with the UI and analytics modules and a scratch content folder holding the
// two scenes, the level-selection sprites and the mission content the test writes.
//
// The menu scene: a canvas with the main menu panel (its seven buttons, the message line, the
// spinning circle, the header), the level-selection panel (inactive) with `entries` entries in a
// scroll view, the settings, pop-up, more-games and loading panels, and one "Menu" object with
// MainMenuScript, LoadGameManager and MoreGamesHandler wired to all of it.
class FrontendTest : public ::testing::Test {
protected:
    using json = nlohmann::json;

    // The entry nodes and the lists in levelSelection() are both built from this count, so index e
    // means the same entry in each. The last entry sits at -60 - 110 * 7 = -830, inside the
    // 900-high content; a ninth would land at -940, beyond it, so a larger count needs a taller
    // content node too.
    static constexpr int entries = 8;

    // Registers the game types before any scene is read, because scene files name their components
    // by string. The content folder is filled before the engine is created on it.
    FrontendTest() {
        game::registerGameTypes();
        // The process id and the test name together keep tests that run in parallel processes out
        // of each other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("ks-game-frontend-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "scenes");
        // These two sprites are what LevelSelectionTest tells entries apart by: their names are
        // the paths below resources without the extension, such as "Images/ActiveLevel".
        writeFile("resources/Images/ActiveLevel.json", {{"kind", "sprite"}, {"color", "#3f9f5f"}});
        writeFile("resources/Images/CurrentLevel.json", {{"kind", "sprite"}, {"color", "#f0c030"}});
        engine::EngineSettings s;
        s.assetsDir = dir_;
        engine_ = std::make_unique<engine::Engine>(s);
        // Ownership of the module passes to the engine; the plain pointer kept here is only
        // borrowed and is valid as long as engine_ lives.
        ui = &engine_->addModule(std::make_unique<engine::UiSystem>());
        analytics = &engine_->addModule(std::make_unique<kits::analytics::AnalyticsModule>());
    }
    // The engine is destroyed before the folder is removed, so nothing in it can still be reading
    // content when the files go. The borrowed ui and analytics pointers are dead from the first
    // statement on.
    ~FrontendTest() override {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Each frame is handed a fixed 1/60 s, so simulated time does not depend on how fast the
    // machine runs the test.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }
    // Rounds to the nearest whole frame: 0.55 s gives 33 frames and 0.1 s gives 6. Plain
    // truncation could lose a frame when the product falls just below a whole number.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // Creates the missing parent folders and replaces a file already there. The stream is a
    // temporary that closes at the end of its statement, so the file is complete on return.
    void writeFile(const std::string& relative, const json& doc) {
        std::filesystem::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative) << doc.dump(2);
    }
    // Index 0 writes the menu scene and every other index the gameplay scene, matching the build
    // indices 0 and 1 that tests pass to loadScene.
    void writeScene(int index, const json& objects) {
        writeFile(index == 0 ? "scenes/MainMenu.json" : "scenes/Gameplay.json", {{"objects", objects}});
    }
    // Runs one frame after the request and then checks that the scene really is the active one.
    // The ASSERT returns only from this helper; the calling test carries on after a failure.
    void loadScene(int index) {
        engine_->loadScene(index);
        frames(1);
        ASSERT_EQ(engine_->activeScene().buildIndex, index) << "scene " << index << " did not load";
    }

    // ---- content helpers ----
    static json ref(const std::string& path) { return {{"ref", path}}; }
    // With a component name the reference means that component on the object; the one-argument
    // form means the object itself. The field receiving it decides which form is needed.
    static json ref(const std::string& path, const std::string& component) {
        return {{"ref", path}, {"component", component}};
    }
    static json component(const std::string& type, json fields = json::object()) {
        return {{"type", type}, {"fields", std::move(fields)}};
    }
    static json rect(json fields = json::object()) { return component("RectTransform", std::move(fields)); }
    // Builds one scene object as the loader expects it. It has no parameter for a tag or a
    // transform, so objects that need those are written out by hand, as the loader and the mission
    // roots are.
    static json node(const std::string& name, json components, json children = json::array(), bool active = true) {
        return {{"name", name}, {"active", active}, {"components", std::move(components)}, {"children", std::move(children)}};
    }
    static json label(const std::string& name, const std::string& text = "") {
        return node(name, {rect(), component("Text", {{"text", text}})});
    }
    // With the default empty onClick the scene attaches no action to the button. The main menu's
    // buttons are made this way, so what they do comes from the scripts that hold references to
    // them.
    static json pressable(const std::string& name, json onClick = json::array(), bool active = true) {
        return node(name, {rect(), component("Image"), component("Button", {{"onClick", std::move(onClick)}})},
                    json::array(), active);
    }

    // The entries, and the highlight that moves with them.
    json levelList() const {
        // json::array keeps this a list even with a single element; a bare brace list can be read
        // by the JSON library as something else.
        json list = json::array({node("Highlight", {rect({{"sizeDelta", {90, 110}}}), component("Image")})});
        for (int e = 0; e < entries; ++e) {
            // The entry's own index is stored as the click argument, so pressing entry 3 calls
            // startLevel(3). An index outside the list can therefore not come from a press, only
            // from a direct call.
            json click = json::array({{{"target", ref("/Canvas/Levels")},
                                       {"component", "LevelSelection"},
                                       {"method", "startLevel"},
                                       {"argument", e}}});
            // Entries hang from the top centre, 110 apart: entry 0 at -60, entry 3 at -390. The
            // lock starts active and the number inactive, so an entry seen the other way round was
            // changed by the script. The number shown is the index plus one.
            list.push_back(node("Entry" + std::to_string(e),
                                {rect({{"anchorMin", {0.5, 1}},
                                       {"anchorMax", {0.5, 1}},
                                       {"anchoredPosition", {0, -60 - 110 * e}},
                                       {"sizeDelta", {80, 100}}}),
                                 component("Image"), component("Button", {{"onClick", click}})},
                                {node("Lock", {rect({{"sizeDelta", {30, 30}}}), component("Image")}),
                                 node("Number", {rect(), component("Text", {{"text", std::to_string(e + 1)}})},
                                      json::array(), false)}));
        }
        return list;
    }

    // Wires the component to the nodes made by levelList() and menuScene(). The five lists run in
    // parallel, one element per entry, while the texts count from one: entry 4 carries "Task 5",
    // "Bio 5" and "5 km".
    json levelSelection() const {
        json locks = json::array(), numbers = json::array(), buttons = json::array(), images = json::array(),
             info = json::array();
        for (int e = 0; e < entries; ++e) {
            const std::string entry = "/Canvas/Levels/List/Viewport/Content/Entry" + std::to_string(e);
            locks.push_back(ref(entry + "/Lock"));
            numbers.push_back(ref(entry + "/Number"));
            buttons.push_back(ref(entry, "Button"));
            images.push_back(ref(entry));
            const std::string n = std::to_string(e + 1);
            info.push_back({{"levelsInfoText", "Task " + n}, {"bioMeText", "Bio " + n}, {"milesText", n + " km"}});
        }
        // The go and unlock buttons are each referenced twice, once as a Button and once as the
        // object carrying it, because tests look at being interactable and being shown separately.
        return component("LevelSelection", {{"_levelLocks", locks},
                                             {"levelNoText", numbers},
                                             {"levelsButtons", buttons},
                                             {"levelsInformation", info},
                                             {"activeLevelAnim", ref("/Canvas/Levels/List/Viewport/Content/Highlight")},
                                             {"levelGoBtn", ref("/Canvas/Levels/Go", "Button")},
                                             {"levelUnlockBtn", ref("/Canvas/Levels/Unlock", "Button")},
                                             {"GoButton", ref("/Canvas/Levels/Go")},
                                             {"UnlockButton", ref("/Canvas/Levels/Unlock")},
                                             {"levelsInfoText", ref("/Canvas/Levels/Info", "Text")},
                                             {"bioMeText", ref("/Canvas/Levels/Bio", "Text")},
                                             {"milesText", ref("/Canvas/Levels/Miles", "Text")},
                                             {"levelsImagesChange", images},
                                             {"loadingPanel", ref("/Canvas/Loading")},
                                             {"scrollRect", ref("/Canvas/Levels/List", "ScrollRect")},
                                             {"contentPanel", ref("/Canvas/Levels/List/Viewport/Content", "RectTransform")}});
    }

    // The main menu panel is written inactive, so a test that finds it active after loading sees
    // the work of the scripts. The argument becomes the game list of MoreGamesHandler and is empty
    // by default.
    json menuScene(json moreGames = json::array()) const {
        json buttons = json::array();
        for (const char* b : {"Solo", "Group", "Settings", "Store", "MoreGames", "RateUs", "Continue"})
            buttons.push_back(pressable(b));
        buttons.push_back(label("Message", " "));
        buttons.push_back(node("Circle", {rect(), component("Image")}));
        // The panel stretches over the whole canvas through its anchors. The viewport is 250 high
        // and the content 900, so only about two entries fit at once and bringing an entry into
        // view really has to move the content.
        json levels = node(
            "Levels", {rect({{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}), levelSelection()},
            {node("List",
                  {rect({{"sizeDelta", {300, 250}}}),
                   component("ScrollRect", {{"content", ref("/Canvas/Levels/List/Viewport/Content", "RectTransform")},
                                            {"viewport", ref("/Canvas/Levels/List/Viewport", "RectTransform")},
                                            {"horizontal", false}})},
                  {node("Viewport", {rect({{"sizeDelta", {300, 250}}})},
                        {node("Content",
                              {rect({{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"sizeDelta", {0, 900}}})},
                              levelList())})}),
             pressable("Go"), pressable("Unlock", json::array(), false), label("Info"), label("Bio"), label("Miles")},
            false);
        json canvas = node(
            "Canvas", {component("Canvas")},
            {node("MainMenu", {rect()}, buttons, false), levels, node("Settings", {rect()}, json::array(), false),
             node("PopUp", {rect()}, json::array(), false),
             node("MoreGamesPanel", {rect()}, {node("Holder", {rect()})}, false),
             node("Loading", {rect()}, {node("Bar", {rect(), component("Image")}), label("Percent")}, false),
             node("GameTemplate", {rect(), component("Image"), component("Button")}, json::array(), false)});
        // The scripts sit on a root object beside the canvas, so switching a panel off does not
        // switch off the scripts that drive it.
        json menu = node(
            "Menu",
            {component("MainMenuScript", {{"levelSelection", ref("/Canvas/Levels", "LevelSelection")},
                                           {"mainMenuPanel", ref("/Canvas/MainMenu")},
                                           {"settingsPanel", ref("/Canvas/Settings")},
                                           {"levelsPanel", ref("/Canvas/Levels")},
                                           {"popUpLevelContinue", ref("/Canvas/PopUp")},
                                           {"moreGamesHandler", ref("/Menu", "MoreGamesHandler")},
                                           {"soloRideBtn", ref("/Canvas/MainMenu/Solo", "Button")},
                                           {"groupRidebtn", ref("/Canvas/MainMenu/Group", "Button")},
                                           {"settingsBtn", ref("/Canvas/MainMenu/Settings", "Button")},
                                           {"storeBtn", ref("/Canvas/MainMenu/Store", "Button")},
                                           {"moreGamesBtn", ref("/Canvas/MainMenu/MoreGames", "Button")},
                                           {"rateUsBtn", ref("/Canvas/MainMenu/RateUs", "Button")},
                                           {"continueBtn", ref("/Canvas/MainMenu/Continue", "Button")},
                                           {"circleImageMov", ref("/Canvas/MainMenu/Circle")},
                                           {"groupRideText", ref("/Canvas/MainMenu/Message", "Text")}}),
             component("LoadGameManager", {{"levelsPanel", ref("/Canvas/Levels")},
                                           {"mainMenuPanel", ref("/Canvas/MainMenu")},
                                           {"loadingPanel", ref("/Canvas/Loading")},
                                           {"loadingBar", ref("/Canvas/Loading/Bar", "Image")},
                                           {"progressText", ref("/Canvas/Loading/Percent", "Text")}}),
             component("MoreGamesHandler", {{"_gamesForAndroid", std::move(moreGames)},
                                            {"moreGameTemplate", ref("/Canvas/GameTemplate")},
                                            {"moreGamePanel", ref("/Canvas/MoreGamesPanel")},
                                            {"contentHolder", ref("/Canvas/MoreGamesPanel/Holder", "Transform")}})});
        return json::array({node("Constants", {component("ConstantsManager")}), canvas, menu});
    }

    // The gameplay scene: the analytics manager, then the mission loader with one child of its own.
    void writeGameplayScene() {
        // The loader stands away from the origin so that a mission placed under it visibly takes
        // over the offset, and its own child "Road" lets a test check the order of the children.
        writeScene(1, json::array({node("Analytics", {component("FireBaseEventManager")}),
                                   {{"name", "Loader"},
                                    {"transform", {{"position", {5, 0, 2}}}},
                                    {"components", {component("loadLevels")}},
                                    {"children", {node("Road", json::array())}}}}));
    }
    // A mission content root named after its index, holding the object tagged "Level".
    void writeMission(int index) {
        // The root's name differs from the file's: Level7.json holds "Mission7", so a test can
        // tell the content from the resource it came from.
        writeFile("resources/Levels/Level" + std::to_string(index) + ".json",
                  {{"name", "Mission" + std::to_string(index)},
                   {"transform", {{"position", {0, 0, 0}}}},
                   {"children", {{{"name", "Script"}, {"tag", "Level"}}}}});
    }

    // A path that names no object gives an empty reference, so a test can assert on the result
    // before using it.
    template <class T>
    engine::Ref<T> find(const std::string& path) const {
        auto go = engine::GameObject::find(path);
        return go ? go->getComponent<T>() : engine::Ref<T>{};
    }
    // Reads the object's own flag and not its parents', so a child of a hidden panel can still
    // count as active. A path that names nothing gives false as well.
    bool active(const std::string& path) const {
        auto go = engine::GameObject::find(path);
        return go && go->activeSelf();
    }
    // Has to follow the nesting that menuScene() builds; levelSelection() spells out the same path
    // for its references.
    std::string entry(int e) const { return "/Canvas/Levels/List/Viewport/Content/Entry" + std::to_string(e); }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::UiSystem* ui = nullptr;
    kits::analytics::AnalyticsModule* analytics = nullptr;
};
