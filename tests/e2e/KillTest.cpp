// The game killed at any moment (SIGKILL: a crash, a pulled plug) of a ride or of a servicing task
// leaves a store that passes SQLite's integrity check, keeps every frame the writer has had time
// for, and never keeps half of a frame's changes.
#include "ConsoleSteps.h"
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

int intPref(const json& prefs, const std::string& key) {
    return prefs.contains(key) ? prefs[key]["value"].get<int>() : 0;
}

// Two keys changed in every frame, numbered by the frame: what the store keeps of them shows
// whether frames were split or lost.
class FrameProbes {
public:
    // Changes both keys, then ends the frame, which hands its changes to the writer.
    void frame(GameProcess& game) {
        ++written_;
        setInt(game, "killProbeA", written_);
        setInt(game, "killProbeB", written_);
        game.send({{"cmd", "frames"}, {"n", 1}});
        ended_.push_back(Clock::now());
    }
    // The last frame whose changes the writer had kWriterTime for before `killedAt`.
    int acknowledged(Clock::time_point killedAt) const {
        int last = 0;
        for (std::size_t i = 0; i < ended_.size(); ++i)
            if (killedAt - ended_[i] >= kWriterTime) last = static_cast<int>(i) + 1;
        return last;
    }
    void expectKept(const json& stored, Clock::time_point killedAt) const {
        const int acked = acknowledged(killedAt);
        ASSERT_TRUE(stored.contains("killProbeA") || acked == 0) << stored.dump();
        const int a = intPref(stored, "killProbeA");
        EXPECT_EQ(a, intPref(stored, "killProbeB")) << "a frame's two changes are kept together";
        EXPECT_GE(a, acked) << "a frame the writer had time for is kept";
        EXPECT_LE(a, written_) << "no more frames than were written";
    }

private:
    int written_ = 0;
    std::vector<Clock::time_point> ended_;
};

// Lets the game run on by itself, writing what it writes, and kills it somewhere in that.
Clock::time_point killWhileRunning(GameProcess& game, std::mt19937& random, int fromMs, int toMs) {
    game.post({{"cmd", "frames"}, {"n", 600}});
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(fromMs, toMs)(random)));
    const auto killedAt = Clock::now();
    game.kill();
    return killedAt;
}

// The store a killed game left: whole, and what a new start reads from it.
json storedAfterKill(const ScratchDir& data) {
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.sqlite3"));
    EXPECT_EQ(integrity(data.path() / "prefs.sqlite3"), "ok");
    GameProcess again(data.path());
    const json prefs = again.send({{"cmd", "prefs"}})["prefs"];
    again.quit();
    return prefs;
}

}  // namespace

TEST(Kill, AKilledRideKeepsAWholeStoreAndEveryFrameTheWriterHadTimeFor) {
    std::mt19937 random(20261226);
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ScratchDir data;
        FrameProbes probes;
        Clock::time_point killedAt;
        {
            GameProcess game(data.path());
            ASSERT_TRUE(openFirstMission(game));
            if (const std::string panel = controlSelectionPanel(game); !panel.empty()) click(game, panel + "/Manual");
            game.send({{"cmd", "key"}, {"key", "up"}, {"state", "down"}});
            const int frames = std::uniform_int_distribution<int>(20, 120)(random);
            for (int frame = 1; frame <= frames; ++frame) probes.frame(game);
            killedAt = killWhileRunning(game, random, 300, 1500);
        }
        probes.expectKept(storedAfterKill(data), killedAt);
    }
}

// The pump's meter: the fill button held until the meter stops, then the bill, which takes the
// cash and gives the XP in one frame. Killed before, around or after the bill, the store keeps
// both or neither, and keeps them once the writer has had time for that frame.
TEST(Kill, AKilledFillAtThePumpKeepsTheBillWholeAndEveryFrameTheWriterHadTimeFor) {
    std::mt19937 random(20261227);
    int billsSeen = 0;
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ScratchDir data;
        FrameProbes probes;
        Clock::time_point killedAt;
        json before;
        json billed;
        std::optional<Clock::time_point> billedAt;
        {
            GameProcess game(data.path(), {"--scene", "1"});
            game.send({{"cmd", "ads"}, {"consent", "accept"}});
            game.send({{"cmd", "seconds"}, {"s", 1}});
            click(game, "/BikeHud/ControlSelection/Manual");
            game.send({{"cmd", "seconds"}, {"s", 1}});
            const json order = game.send({{"cmd", "call"}, {"path", "/RefuelingMeter"}, {"component", "RefuelingManager"},
                                          {"method", "StartFueling"}, {"args", {20}}});
            ASSERT_TRUE(order["ok"]) << order.dump();
            game.send({{"cmd", "seconds"}, {"s", 0.5}});
            ASSERT_TRUE(game.send({{"cmd", "press"}, {"path", "/RefuelingMeter/Panel/FillButton"}})["ok"]);
            before = game.send({{"cmd", "prefs"}})["prefs"];
            // The bill comes about 6 s (360 frames) after the press: the kill may land on either
            // side of it, and some runs go on long enough after it for the writer's time.
            const int frames = std::uniform_int_distribution<int>(1, 700)(random);
            for (int frame = 1; frame <= frames; ++frame) {
                probes.frame(game);
                if (billedAt) continue;
                const json now = game.send({{"cmd", "prefs"}})["prefs"];
                if (intPref(now, "totalCash") == intPref(before, "totalCash")) continue;
                billed = now;
                billedAt = Clock::now();
                ++billsSeen;
            }
            killedAt = killWhileRunning(game, random, 50, 800);
        }
        const json stored = storedAfterKill(data);
        probes.expectKept(stored, killedAt);
        const int cash = intPref(stored, "totalCash");
        const int xp = intPref(stored, "currentXPs");
        const bool paid = cash != intPref(before, "totalCash");
        EXPECT_EQ(paid, xp != intPref(before, "currentXPs")) << "the bill's cash and XP are kept together: " << stored.dump();
        if (billedAt && killedAt - *billedAt >= kWriterTime) {
            EXPECT_EQ(cash, intPref(billed, "totalCash")) << "the bill the writer had time for is kept";
            EXPECT_EQ(xp, intPref(billed, "currentXPs"));
        }
    }
    EXPECT_GT(billsSeen, 0) << "some runs go on past the bill";
}
