/*
 * Builds a fresh engine over a temporary folder for one test and steps it by hand in sixtieths of
 * a second, so game time follows from the number of frames asked for.
 */
#pragma once
#include "Probe.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

// A headless engine with the probe types registered and a scratch folder for scene files.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        probe::registerProbes();
        probe::journal().clear();
        // The process id and test name keep test programs running side by side out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("ks-core-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "resources");
        engine::EngineSettings s;
        s.assetsDir = dir_;
        engine_ = std::make_unique<engine::Engine>(s);
    }
    ~EngineTest() override {
        // The engine shuts down while the folder it was given for its assets still exists.
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }
    void write(const std::string& relative, const nlohmann::json& doc) {
        std::ofstream(dir_ / relative) << doc.dump(2);
    }
    void writeScene(int index, const nlohmann::json& doc) {
        write(index == 0 ? "scenes/MainMenu.json" : "scenes/Gameplay.json", doc);
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};
