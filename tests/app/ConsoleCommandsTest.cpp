// The automation console's field, operation and finding commands, against a scene of small test
// components, in process.
#include "app/Application.h"
#include "app/AutomationConsole.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using nlohmann::json;

class Dial : public engine::Behaviour {
public:
    float value = 0.5f;
    std::vector<int> marks = {1, 2, 3};
    engine::Ref<engine::GameObject> needle;
    int turns = 0;

    void Turn() { ++turns; }
    float Scaled(float by) { return value * by; }

    BOOST_DESCRIBE_CLASS(Dial, (engine::Behaviour), (value, marks, needle, turns, Turn, Scaled), (), ())
};

class ConsoleCommands : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = engine::TypeRegistry::instance();
        KS_REGISTER(r, Dial);
        dir_ = std::filesystem::temp_directory_path() / ("ks-console-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "assets/scenes");
        json scene = {{"objects",
                       {{{"name", "Panel"},
                         {"tag", "Level"},
                         {"transform", {{"position", {1, 2, 3}}}},
                         {"components", {{{"type", "Dial"}, {"fields", {{"needle", {{"ref", "/Panel/Needle"}}}}}}}},
                         {"children", {{{"name", "Needle"}}}}},
                        {{"name", "Off"}, {"active", false}, {"components", {{{"type", "Dial"}}}}}}}};
        std::ofstream(dir_ / "assets/scenes/MainMenu.json") << scene.dump();
        app::Options o;
        o.headless = o.automation = true;
        o.assetsDir = dir_ / "assets";
        o.dataDir = dir_ / "data";
        app_ = std::make_unique<app::Application>(o);
        ASSERT_TRUE(app_->setUp());
        console_ = std::make_unique<app::AutomationConsole>(*app_);
        ask({{"cmd", "frames"}, {"n", 1}});
    }
    void TearDown() override {
        console_.reset();
        app_.reset();
        std::filesystem::remove_all(dir_);
    }
    json ask(const json& c) { return json::parse(console_->handle(c.dump())); }

    std::filesystem::path dir_;
    std::unique_ptr<app::Application> app_;
    std::unique_ptr<app::AutomationConsole> console_;
};

}  // namespace

TEST_F(ConsoleCommands, GetAndSetFieldsElementsAndTransforms) {
    json get = {{"cmd", "get"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "value"}};
    EXPECT_FLOAT_EQ(ask(get)["value"].get<float>(), 0.5f);
    EXPECT_TRUE(ask({{"cmd", "set"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "value"}, {"value", 0.75}})["ok"]);
    EXPECT_FLOAT_EQ(ask(get)["value"].get<float>(), 0.75f);
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "needle"}})["value"], "/Panel/Needle");
    EXPECT_TRUE(ask({{"cmd", "set"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "marks"}, {"element", 1}, {"value", 9}})["ok"]);
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "marks"}, {"element", 1}})["value"], 9);
    json bad = ask({{"cmd", "set"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "value"}, {"value", "high"}});
    EXPECT_FALSE(bad["ok"]);
    EXPECT_NE(bad["error"].get<std::string>().find("expected a number"), std::string::npos);
    EXPECT_FALSE(ask({{"cmd", "get"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "nope"}})["ok"]);
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "/Panel"}, {"component", "Transform"}, {"field", "position"}})["value"], json({1, 2, 3}));
    ask({{"cmd", "set"}, {"path", "/Panel"}, {"component", "Transform"}, {"field", "localPosition"}, {"value", {4, 5, 6}}});
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "/Panel/Needle"}, {"component", "Transform"}, {"field", "position"}})["value"],
              json({4, 5, 6}));
}

TEST_F(ConsoleCommands, CallsOperationsByNameWithArgumentsAndResults) {
    EXPECT_TRUE(ask({{"cmd", "call"}, {"path", "/Panel"}, {"component", "Dial"}, {"method", "Turn"}})["ok"]);
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "turns"}})["value"], 1);
    json scaled = ask({{"cmd", "call"}, {"path", "/Panel"}, {"component", "Dial"}, {"method", "Scaled"}, {"args", {4}}});
    EXPECT_FLOAT_EQ(scaled["value"].get<float>(), 2.0f);
    EXPECT_FALSE(ask({{"cmd", "call"}, {"path", "/Panel"}, {"component", "Dial"}, {"method", "Scaled"}})["ok"]);
    EXPECT_FALSE(ask({{"cmd", "call"}, {"path", "/Panel"}, {"component", "Dial"}, {"method", "Explode"}})["ok"]);
}

TEST_F(ConsoleCommands, FindsActiveObjectsByTagAndComponentInHierarchyOrder) {
    EXPECT_EQ(ask({{"cmd", "find"}, {"tag", "Level"}})["paths"], json({"/Panel"}));
    EXPECT_EQ(ask({{"cmd", "find"}, {"component", "Dial"}})["paths"], json({"/Panel"})) << "inactive objects are left out";
    EXPECT_FALSE(ask({{"cmd", "find"}, {"component", "NoSuchType"}})["ok"]);
    json off = ask({{"cmd", "active"}, {"path", "/Off"}});
    EXPECT_EQ(off["exists"], true);
    EXPECT_EQ(off["activeSelf"], false);
}

// A value nested past the limit is refused before anything copies or prints it, wherever it sits.
TEST_F(ConsoleCommands, DeeplyNestedValuesAreRefusedWithAnAnswer) {
    const auto nested = [](int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); };
    const std::string deep = nested(10000);
    const std::string set = R"({"cmd":"set","path":"/Panel","component":"Dial","field":"marks","value":)";
    const std::string lines[] = {
        set + deep + "}",
        set + "[1],\"element\":" + deep + "}",
        R"({"cmd":"get","path":"/Panel","component":"Dial","field":"marks","element":)" + deep + "}",
        R"({"cmd":"call","path":"/Panel","component":"Dial","method":"Scaled","args":)" + deep + "}",
        R"({"cmd":"gyro","attitude":)" + deep + "}",
        R"({"cmd":"nonsense","x":)" + deep + "}",
        std::string(100000, '['),
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line.substr(0, 80));
        json answer = json::parse(console_->handle(line));
        EXPECT_FALSE(answer["ok"]);
        EXPECT_NE(answer["error"].get<std::string>().find("deeper than 64"), std::string::npos) << answer;
    }
    json shallow = json::parse(console_->handle(set + nested(20) + "}"));
    EXPECT_EQ(shallow["error"].get<std::string>().find("deeper"), std::string::npos) << "a value within the limit is read";
}

// Integers outside an int field's range are errors, never stored as another number.
TEST_F(ConsoleCommands, IntegersOutsideTheFieldsRangeAreRefused) {
    const struct {
        const char* value;
        bool ok;
        int stored;
    } cases[] = {
        {"18446744073709551615", false, 0}, {"2147483648", false, 0},  {"-2147483649", false, 0},
        {"1e30", false, 0},                 {"2.5", false, 0},         {"9223372036854775808.0", false, 0},
        {"2147483647", true, 2147483647},   {"-2147483648", true, -2147483648}, {"7.0", true, 7},
    };
    const std::string set = R"({"cmd":"set","path":"/Panel","component":"Dial","field":"turns","value":)";
    const json get = {{"cmd", "get"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "turns"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ask({{"cmd", "set"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "turns"}, {"value", 0}});
        json answer = json::parse(console_->handle(set + c.value + "}"));
        EXPECT_EQ(answer["ok"], c.ok) << answer;
        EXPECT_EQ(ask(get)["value"], c.stored);
    }
    const std::string element = R"({"cmd":"set","path":"/Panel","component":"Dial","field":"marks","element":0,"value":4294967296})";
    EXPECT_FALSE(json::parse(console_->handle(element))["ok"]) << "a list element is checked the same way";
    const std::string pref = R"({"cmd":"prefs_set","key":"totalCash","type":"int","value":18446744073709551615})";
    EXPECT_FALSE(json::parse(console_->handle(pref))["ok"]);
    EXPECT_EQ(ask({{"cmd", "prefs"}})["prefs"].contains("totalCash"), false);
}

// A number a float field cannot hold (past its range, or infinite) is refused, and so is a pose.
TEST_F(ConsoleCommands, NumbersPastAFloatAreRefused) {
    const std::string set = R"({"cmd":"set","path":"/Panel","component":"Dial","field":"value","value":)";
    for (const char* value : {"1e39", "1e400", "-1e400"}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(json::parse(console_->handle(set + value + "}"))["ok"]);
    }
    EXPECT_TRUE(json::parse(console_->handle(set + "3e38}"))["ok"]);
    const std::string pose = R"({"cmd":"set","path":"/Panel","component":"Transform","field":"position","value":[1e400,0,0]})";
    EXPECT_FALSE(json::parse(console_->handle(pose))["ok"]);
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "/Panel"}, {"component", "Transform"}, {"field", "position"}})["value"], json({1, 2, 3}));
}
