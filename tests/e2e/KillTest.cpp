// The game killed at any moment of a ride (SIGKILL: a crash, a pulled plug) leaves a store that
// passes SQLite's integrity check, keeps every frame the writer has had time for, and never keeps
// half of a frame's changes.
#include "ConsoleSteps.h"
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

// The background writer gets this long to put a finished frame into the file.
constexpr std::chrono::milliseconds kWriterTime{500};

std::string integrity(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string result;
    sqlite3_exec(
        db, "PRAGMA integrity_check", [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

void setInt(GameProcess& game, const std::string& key, int value) {
    ASSERT_TRUE(game.send({{"cmd", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}})["ok"]);
}

}  // namespace

TEST(Kill, AKilledRideKeepsAWholeStoreAndEveryFrameTheWriterHadTimeFor) {
    std::mt19937 random(20261226);
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ScratchDir data;
        int lastAcknowledged = 0;  // the last frame whose changes the writer has had kWriterTime for
        {
            GameProcess game(data.path());
            ASSERT_TRUE(openFirstMission(game));
            if (const std::string panel = controlSelectionPanel(game); !panel.empty()) click(game, panel + "/Manual");
            game.send({{"cmd", "key"}, {"key", "up"}, {"state", "down"}});
            // Two keys change in every frame; the frame then ends and its changes go to the writer.
            std::vector<std::pair<int, Clock::time_point>> ended;
            const int frames = std::uniform_int_distribution<int>(20, 120)(random);
            for (int frame = 1; frame <= frames; ++frame) {
                setInt(game, "killProbeA", frame);
                setInt(game, "killProbeB", frame);
                game.send({{"cmd", "frames"}, {"n", 1}});
                ended.emplace_back(frame, Clock::now());
            }
            // The ride goes on, writing what the game writes, and is killed somewhere in it.
            game.post({{"cmd", "frames"}, {"n", 600}});
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 1500)(random)));
            const auto killedAt = Clock::now();
            game.kill();
            for (const auto& [frame, at] : ended)
                if (killedAt - at >= kWriterTime) lastAcknowledged = frame;
        }
        EXPECT_EQ(integrity(data.path() / "prefs.sqlite3"), "ok");
        GameProcess again(data.path());
        const json prefs = again.send({{"cmd", "prefs"}})["prefs"];
        again.quit();
        ASSERT_TRUE(prefs.contains("killProbeA") || lastAcknowledged == 0) << prefs.dump();
        const int a = prefs.contains("killProbeA") ? prefs["killProbeA"]["value"].get<int>() : 0;
        const int b = prefs.contains("killProbeB") ? prefs["killProbeB"]["value"].get<int>() : 0;
        EXPECT_EQ(a, b) << "a frame's two changes are kept together";
        EXPECT_GE(a, lastAcknowledged) << "a frame the writer had time for is kept";
        EXPECT_LE(a, 120) << "no more frames than were written";
        EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.sqlite3"));
    }
}
