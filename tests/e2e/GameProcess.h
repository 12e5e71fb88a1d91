#pragma once
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The kickstand binary in a child process, spoken to through its automation console.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extraArgs = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends one command and returns its one-line answer, parsed.
    nlohmann::json send(const nlohmann::json& command);
    nlohmann::json sendRaw(const std::string& line);
    // Sends one command without waiting for its answer: the game is busy with it meanwhile.
    void post(const nlohmann::json& command);
    // Sends quit, closes the pipes and returns the exit status.
    int quit();
    // Kills the game at once (SIGKILL), as a crash or a pulled plug would.
    void kill();

private:
    int pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

// A fresh data directory removed with the test.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs the binary to completion with the given arguments; returns the exit status.
int runGame(const std::vector<std::string>& args, std::string* output = nullptr);
