/*
 * Starts the binary with two pipes as its stdin and stdout and talks to it in lines. Each send
 * writes one line and blocks until one comes back, which keeps commands and answers in step; after
 * a post, the next send would read the posted command's answer. A positive pid_ means there is a
 * child to reap, so quit and kill reset it to -1 to keep the destructor from waiting again. Runs
 * that end by themselves go through a shell in runGame instead.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>

namespace {
// The pointers lead into args, which must stay alive and unchanged until execv; the null marks the
// end of the list.
std::vector<char*> argv(std::vector<std::string>& args) {
    std::vector<char*> out;
    for (auto& a : args) out.push_back(a.data());
    out.push_back(nullptr);
    return out;
}
}  // namespace

GameProcess::GameProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extraArgs) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> args = {KICKSTAND_BINARY, "--headless", "--automation", "--network", "on",
                                     "--data-dir", dataDir.string(), "--log-level", "warning"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[1]);
        close(fromChild[0]);
        auto av = argv(args);
        execv(av[0], av.data());
        // Reached only if execv fails; _exit leaves without running the exit handlers copied from
        // the test process.
        _exit(127);
    }
    close(toChild[0]);
    // If the parent kept this write end, reading would never meet end of file after the child
    // dies.
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (in_) fclose(in_);
    if (out_) fclose(out_);
}

nlohmann::json GameProcess::sendRaw(const std::string& line) {
    fputs((line + "\n").c_str(), in_);
    // Without the flush the command could stay in the buffer while both sides wait.
    fflush(in_);
    std::string answer;
    int ch;
    while ((ch = fgetc(out_)) != EOF && ch != '\n') answer.push_back(static_cast<char>(ch));
    // Also the case when the child died before answering.
    if (answer.empty()) throw std::runtime_error("the game answered nothing to " + line);
    return nlohmann::json::parse(answer);
}

nlohmann::json GameProcess::send(const nlohmann::json& command) { return sendRaw(command.dump()); }

void GameProcess::post(const nlohmann::json& command) {
    fputs((command.dump() + "\n").c_str(), in_);
    fflush(in_);
}

int GameProcess::quit() {
    send({{"cmd", "quit"}});
    fclose(in_);
    in_ = nullptr;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void GameProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

ScratchDir::ScratchDir() {
    static std::atomic<int> n{0};
    // The process id separates parallel test processes, the counter the directories within one.
    path_ = std::filesystem::temp_directory_path() / ("ks-e2e-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() { std::filesystem::remove_all(path_); }

int runGame(const std::vector<std::string>& extra, std::string* output) {
    std::string cmd = std::string(KICKSTAND_BINARY);
    for (const auto& a : extra) cmd += " '" + a + "'";
    cmd += " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    std::string text;
    while (fgets(buf, sizeof buf, p)) text += buf;
    if (output) *output = text;
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
