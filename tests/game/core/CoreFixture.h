/*
 * Supplies the engine that the core tests run in and the small helpers they build scenes with. A
 * test describes objects with object(), stores them with writeScene() and brings them to life with
 * loadScene(), which also runs one frame so that awakening and starting are done on return. Time
 * advances only through frames(), in steps of a sixtieth of a second.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/NetworkReachability.h"
#include "game/core/CoreTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// A headless engine with the game-state types registered, a scratch content folder for the two
// scenes, and the network reported as reachable until a test says otherwise.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        game::registerCoreTypes();
        engine::NetworkReachability::setOverride(true);
        // Process id and test name together keep tests that run in parallel out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("ks-game-core-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "scenes");
        engine::EngineSettings s;
        s.assetsDir = dir_;
        engine_ = std::make_unique<engine::Engine>(s);
    }
    ~CoreTest() override {
        // The engine goes first, while its assets folder and the network override still exist; the
        // override is global and would otherwise reach the next test.
        engine_.reset();
        engine::NetworkReachability::setOverride(std::nullopt);
        std::filesystem::remove_all(dir_);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }
    // Scene 0 is the main menu, scene 1 the gameplay scene.
    void writeScene(int index, const std::vector<nlohmann::json>& objects) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a loadScene() that follows.
        std::ofstream(dir_ / (index == 0 ? "scenes/MainMenu.json" : "scenes/Gameplay.json"))
            << nlohmann::json{{"objects", objects}}.dump(2);
    }
    void loadScene(int index) {
        engine_->loadScene(index);
        frames(1);
        // A failed load is reported here by scene number, not later as a puzzling mismatch in the
        // test.
        EXPECT_EQ(engine_->activeScene().buildIndex, index) << "scene " << index << " did not load";
    }
    static nlohmann::json object(const std::string& name, const std::string& type) {
        return {{"name", name}, {"components", {{{"type", type}}}}};
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};
