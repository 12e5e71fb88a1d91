/*
 * Gives each audio test its own content folder, an engine that reads from it and an audio module,
 * plus helpers that make clips, sources and files. Tests set up a source, call frames() to let
 * time pass and then look at the source or at the backend behind audio_.
 */
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A headless engine with the silent audio module and a scratch content folder, stepping 1/60 s.
class AudioTest : public ::testing::Test {
protected:
    // The output can be chosen so that a derived fixture may run the same helpers on a real
    // device.
    explicit AudioTest(engine::AudioOutput output = engine::AudioOutput::Silent)
        : dir_(scratchDir()), engine_(settingsFor(dir_)) {
        engine::registerAudioTypes();
        // The engine owns the module; audio_ only points to it and is valid as long as engine_
        // lives.
        audio_ = &engine_.addModule(std::make_unique<engine::AudioModule>(output));
    }
    ~AudioTest() override { std::filesystem::remove_all(dir_); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60.0);
    }
    // A clip of `seconds` at 1000 samples a second, known to the resources under `name`.
    engine::Ref<engine::AudioClip> clip(const std::string& name, float seconds) {
        auto c = std::make_shared<engine::AudioClip>(std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.5f), 1000);
        engine_.resources().registerAsset(typeid(engine::AudioClip), name, c);
        return engine::Ref<engine::AudioClip>(c);
    }
    engine::Ref<engine::AudioSource> source(const std::string& name) {
        return engine::GameObject::create(name)->addComponent<engine::AudioSource>();
    }
    void writeFile(const std::string& relative, const std::string& bytes) {
        // The parent folders are created first, as opening a stream does not make them. The
        // temporary stream closes at the end of its statement, so the file is complete on return.
        const auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // Must stay declared before engine_: members are initialized in this order, and the engine's
    // settings are built from this path.
    std::filesystem::path dir_;
    engine::Engine engine_;
    engine::AudioModule* audio_ = nullptr;

private:
    static std::filesystem::path scratchDir() {
        // The process id keeps test processes running side by side apart, the test name the tests
        // within one. The name is only available while a test is running.
        auto d = std::filesystem::temp_directory_path() /
                 ("ks-audio-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(d / "audio");
        std::filesystem::create_directories(d / "scenes");
        return d;
    }
    // Static, as it is called from the initializer list before the members are complete.
    static engine::EngineSettings settingsFor(const std::filesystem::path& d) {
        engine::EngineSettings s;
        s.assetsDir = d;
        return s;
    }
};
