// The automation console's field, operation and finding commands, against a scene of small test
// components, in process.
#include "app/Application.h"
#include "app/AutomationConsole.h"
#include "engine/content/FieldLimits.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace {

using nlohmann::json;

// One member of each kind the commands must handle: a number, a list, a reference to an object, a
// counter, and operations with and without an argument. A member must stand in the describe list
// to be reached by name.
class Dial : public engine::Behaviour {
public:
    float value = 0.5f;
    std::vector<int> marks = {1, 2, 3};
    engine::Ref<engine::GameObject> needle;
    // Shows that Turn ran, and serves as the int field for the range tests.
    int turns = 0;

    void Turn() { ++turns; }
    float Scaled(float by) { return value * by; }

    BOOST_DESCRIBE_CLASS(Dial, (engine::Behaviour), (value, marks, needle, turns, Turn, Scaled), (), ())
};

// More public members than one describe list takes: the rest in groups, and a class derived from it.
class Gauge : public engine::Behaviour {
public:
    // 55 floats: f0 to f49 go in the class's own describe list, and f50 to f54 in the first
    // further group.
    float f0{}, f1{}, f2{}, f3{}, f4{}, f5{}, f6{}, f7{}, f8{}, f9{}, f10{}, f11{}, f12{}, f13{};
    float f14{}, f15{}, f16{}, f17{}, f18{}, f19{}, f20{}, f21{}, f22{}, f23{}, f24{}, f25{}, f26{}, f27{};
    float f28{}, f29{}, f30{}, f31{}, f32{}, f33{}, f34{}, f35{}, f36{}, f37{}, f38{}, f39{}, f40{}, f41{};
    float f42{}, f43{}, f44{}, f45{}, f46{}, f47{}, f48{}, f49{}, f50{}, f51{}, f52{}, f53{}, f54{};
    std::array<int, 2> wheels{0, 0};
    int resets = 0;
    float last = 0.0f;

    void Reset() { ++resets; }

    BOOST_DESCRIBE_CLASS(Gauge, (engine::Behaviour),
                         (f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16,
                          f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33,
                          f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49),
                         (), ())
};
// Group 1 mixes floats, an array, an int and an operation, and group 2 holds a single field, so a
// lookup that stopped after the first list or the first group would fail a test.
KS_DESCRIBE_MORE(Gauge, 1, f50, f51, f52, f53, f54, wheels, resets, Reset)
KS_DESCRIBE_MORE(Gauge, 2, last)

class TrimmedGauge : public Gauge {
public:
    // Only this field is described here. Everything else must be found through Gauge, its further
    // groups included.
    float trim = 0.0f;

    BOOST_DESCRIBE_CLASS(TrimmedGauge, (Gauge), (trim), (), ())
};

// Each test gets its own application over a freshly written content folder, so what one test sets
// in the scene does not reach the next.
class ConsoleCommands : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = engine::TypeRegistry::instance();
        // The scene below names these types, so they are registered before the application can
        // load it.
        KS_REGISTER(r, Dial);
        KS_REGISTER(r, Gauge);
        KS_REGISTER(r, TrimmedGauge);
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("ks-console-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "assets/scenes");
        // Panel has a Dial whose needle refers to its own child, Off is an inactive object with a
        // Dial, and Big carries both a Gauge and a TrimmedGauge. Big's fields are picked from the
        // class's own list (f3), group 1 (f52, wheels), group 2 (last) and the base class (f54 on
        // the TrimmedGauge).
        json scene = {{"objects",
                       {{{"name", "Panel"},
                         {"tag", "Level"},
                         {"transform", {{"position", {1, 2, 3}}}},
                         {"components", {{{"type", "Dial"}, {"fields", {{"needle", {{"ref", "/Panel/Needle"}}}}}}}},
                         {"children", {{{"name", "Needle"}}}}},
                        {{"name", "Off"}, {"active", false}, {"components", {{{"type", "Dial"}}}}},
                        {{"name", "Big"},
                         {"components",
                          {{{"type", "Gauge"}, {"fields", {{"f3", 3}, {"f52", 52}, {"wheels", {7, 8}}, {"last", 9}}}},
                           {{"type", "TrimmedGauge"}, {"fields", {{"f54", 54}, {"trim", 1}}}}}}}}}};
        std::ofstream(dir_ / "assets/scenes/MainMenu.json") << scene.dump();
        std::ofstream(dir_ / "assets/scenes/Gameplay.json") << R"({"objects": []})";
        app::Options o;
        o.headless = o.automation = true;
        o.assetsDir = dir_ / "assets";
        o.dataDir = dir_ / "data";
        app_ = std::make_unique<app::Application>(o);
        // A failure here leaves SetUp at once and the test body is skipped. TearDown still runs,
        // and resetting the empty pointers does no harm.
        ASSERT_TRUE(app_->setUp());
        console_ = std::make_unique<app::AutomationConsole>(*app_);
        // One frame runs before a test sends its first command.
        ask({{"cmd", "frames"}, {"n", 1}});
    }
    void TearDown() override {
        // The console was built on the application, so it goes first, and the folder is removed
        // once both are gone.
        console_.reset();
        app_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Goes through text both ways, as handle takes and returns strings. A reply that is not JSON
    // throws and fails the test. Tests that care how a number is spelled, or that nest very deep,
    // call handle with text of their own instead.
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
    // A reference reads back as the path of the object it points to.
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "needle"}})["value"], "/Panel/Needle");
    // Elements count from 0, so this replaces the 2 in {1, 2, 3}.
    EXPECT_TRUE(ask({{"cmd", "set"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "marks"}, {"element", 1}, {"value", 9}})["ok"]);
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "marks"}, {"element", 1}})["value"], 9);
    json bad = ask({{"cmd", "set"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "value"}, {"value", "high"}});
    EXPECT_FALSE(bad["ok"]);
    EXPECT_NE(bad["error"].get<std::string>().find("expected a number"), std::string::npos);
    EXPECT_FALSE(ask({{"cmd", "get"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "nope"}})["ok"]);
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "/Panel"}, {"component", "Transform"}, {"field", "position"}})["value"], json({1, 2, 3}));
    // Panel has no parent, so its local position is also its world position. Needle has no offset
    // of its own and must move along to the same point.
    ask({{"cmd", "set"}, {"path", "/Panel"}, {"component", "Transform"}, {"field", "localPosition"}, {"value", {4, 5, 6}}});
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "/Panel/Needle"}, {"component", "Transform"}, {"field", "position"}})["value"],
              json({4, 5, 6}));
}

TEST_F(ConsoleCommands, CallsOperationsByNameWithArgumentsAndResults) {
    EXPECT_TRUE(ask({{"cmd", "call"}, {"path", "/Panel"}, {"component", "Dial"}, {"method", "Turn"}})["ok"]);
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "turns"}})["value"], 1);
    json scaled = ask({{"cmd", "call"}, {"path", "/Panel"}, {"component", "Dial"}, {"method", "Scaled"}, {"args", {4}}});
    // value is still 0.5 from the class, so 0.5 * 4 = 2.
    EXPECT_FLOAT_EQ(scaled["value"].get<float>(), 2.0f);
    // A missing argument is an error, not a call with a default, and so is an operation the class
    // does not have.
    EXPECT_FALSE(ask({{"cmd", "call"}, {"path", "/Panel"}, {"component", "Dial"}, {"method", "Scaled"}})["ok"]);
    EXPECT_FALSE(ask({{"cmd", "call"}, {"path", "/Panel"}, {"component", "Dial"}, {"method", "Explode"}})["ok"]);
}

TEST_F(ConsoleCommands, FindsActiveObjectsByTagAndComponentInHierarchyOrder) {
    EXPECT_EQ(ask({{"cmd", "find"}, {"tag", "Level"}})["paths"], json({"/Panel"}));
    EXPECT_EQ(ask({{"cmd", "find"}, {"component", "Dial"}})["paths"], json({"/Panel"})) << "inactive objects are left out";
    // An unknown type is an error, so a misspelt name cannot pass for an empty result.
    EXPECT_FALSE(ask({{"cmd", "find"}, {"component", "NoSuchType"}})["ok"]);
    // find leaves Off out, but asking for it by path still answers, and tells an inactive object
    // from one that does not exist.
    json off = ask({{"cmd", "active"}, {"path", "/Off"}});
    EXPECT_EQ(off["exists"], true);
    EXPECT_EQ(off["activeSelf"], false);
}

// A value nested past the limit is refused before anything copies or prints it, wherever it sits.
TEST_F(ConsoleCommands, DeeplyNestedValuesAreRefusedWithAnAnswer) {
    // nested(2) gives [[1]].
    const auto nested = [](int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); };
    const std::string deep = nested(10000);
    const std::string set = R"({"cmd":"set","path":"/Panel","component":"Dial","field":"marks","value":)";
    // The deep value sits in each place a command might read it: the value, the element of a set
    // and of a get, the arguments, the attitude, and a field of an unknown command. The last line
    // is only opening brackets, so the depth must be refused before the missing ends are noticed.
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
        // The lines run to many thousands of characters, so the trace shows only their start.
        SCOPED_TRACE(line.substr(0, 80));
        json answer = json::parse(console_->handle(line));
        EXPECT_FALSE(answer["ok"]);
        EXPECT_NE(answer["error"].get<std::string>().find("deeper than 64"), std::string::npos) << answer;
    }
    // Twenty lists inside the command's object stay under 64. The value still does not fit marks,
    // a list of ints, so an error is expected, only not one about depth.
    json shallow = json::parse(console_->handle(set + nested(20) + "}"));
    EXPECT_EQ(shallow["error"].get<std::string>().find("deeper"), std::string::npos) << "a value within the limit is read";
}

// Integers outside an int field's range are errors, never stored as another number.
TEST_F(ConsoleCommands, IntegersOutsideTheFieldsRangeAreRefused) {
    // The refused values lie one past either end of an int, far past it, past 64 bits, or between
    // whole numbers. 7.0 is accepted because it is whole. For refused values stored is 0, what the
    // field held before.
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
        // Back to 0 each time, so a refused value cannot be hidden by what an earlier case stored.
        ask({{"cmd", "set"}, {"path", "/Panel"}, {"component", "Dial"}, {"field", "turns"}, {"value", 0}});
        // The number is pasted in as text to keep its exact spelling, such as 7.0 rather than 7.
        json answer = json::parse(console_->handle(set + c.value + "}"));
        EXPECT_EQ(answer["ok"], c.ok) << answer;
        EXPECT_EQ(ask(get)["value"], c.stored);
    }
    // 4294967296 is 2 to the 32nd, whose low 32 bits are all zero: cut down to an int it would
    // quietly become 0.
    const std::string element = R"({"cmd":"set","path":"/Panel","component":"Dial","field":"marks","element":0,"value":4294967296})";
    EXPECT_FALSE(json::parse(console_->handle(element))["ok"]) << "a list element is checked the same way";
    // Added only after the loop, which stores 2147483647 in the same field and would break this
    // limit.
    engine::FieldLimits::instance().add("Dial", "turns", {0.0, 10.0});
    EXPECT_FALSE(json::parse(console_->handle(set + "11}"))["ok"]) << "and so is one outside the field's own range";
    // The upper end of the range belongs to it.
    EXPECT_TRUE(json::parse(console_->handle(set + "10}"))["ok"]);
    const std::string pref = R"({"cmd":"prefs_set","key":"totalCash","type":"int","value":18446744073709551615})";
    EXPECT_FALSE(json::parse(console_->handle(pref))["ok"]);
    // The refused preference must not leave its key behind either.
    EXPECT_EQ(ask({{"cmd", "prefs"}})["prefs"].contains("totalCash"), false);
}

// A number a float field cannot hold (past its range, or infinite) is refused, and so is a pose.
TEST_F(ConsoleCommands, NumbersPastAFloatAreRefused) {
    const std::string set = R"({"cmd":"set","path":"/Panel","component":"Dial","field":"value","value":)";
    // The largest float is about 3.4e38, so 1e39 fits a double but not a float, while 1e400 is
    // past a double too. 3e38 below still fits.
    for (const char* value : {"1e39", "1e400", "-1e400"}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(json::parse(console_->handle(set + value + "}"))["ok"]);
    }
    EXPECT_TRUE(json::parse(console_->handle(set + "3e38}"))["ok"]);
    const std::string pose = R"({"cmd":"set","path":"/Panel","component":"Transform","field":"position","value":[1e400,0,0]})";
    EXPECT_FALSE(json::parse(console_->handle(pose))["ok"]);
    // One bad coordinate refuses the whole vector, so the position is still the one from the
    // scene.
    EXPECT_EQ(ask({{"cmd", "get"}, {"path", "/Panel"}, {"component", "Transform"}, {"field", "position"}})["value"], json({1, 2, 3}));
}

TEST_F(ConsoleCommands, ReachesEveryMemberOfAClassPastOneDescribeList) {
    // Returns the whole answer, and the checks below take its value.
    auto get = [&](const char* component, const char* field) {
        return ask({{"cmd", "get"}, {"path", "/Big"}, {"component", component}, {"field", field}});
    };
    // Read from content, in the described list, in each group and through a described base.
    EXPECT_EQ(get("Gauge", "f3")["value"], 3);
    // f52, wheels and last were set by the scene, so these reads show that loading content reaches
    // the further groups as well as the get command does.
    EXPECT_EQ(get("Gauge", "f52")["value"], 52);
    EXPECT_EQ(get("Gauge", "wheels")["value"], json({7, 8}));
    EXPECT_EQ(get("Gauge", "last")["value"], 9);
    // This component inherits f54 from Gauge, where it is described in group 1: base class and
    // group must be followed together.
    EXPECT_EQ(get("TrimmedGauge", "f54")["value"], 54);
    EXPECT_EQ(get("TrimmedGauge", "trim")["value"], 1);

    EXPECT_TRUE(ask({{"cmd", "set"}, {"path", "/Big"}, {"component", "Gauge"}, {"field", "f53"}, {"value", 5.5}})["ok"]);
    EXPECT_FLOAT_EQ(get("Gauge", "f53")["value"].get<float>(), 5.5f);
    EXPECT_TRUE(ask({{"cmd", "set"}, {"path", "/Big"}, {"component", "Gauge"}, {"field", "wheels"}, {"value", {1, 2}}})["ok"]);
    EXPECT_EQ(get("Gauge", "wheels")["value"], json({1, 2}));
    // Three values do not fit an array of two. The set is refused as a whole, and the next read
    // still gives 1 and 2.
    json tooMany = ask({{"cmd", "set"}, {"path", "/Big"}, {"component", "Gauge"}, {"field", "wheels"}, {"value", {1, 2, 3}}});
    EXPECT_FALSE(tooMany["ok"]);
    EXPECT_EQ(get("Gauge", "wheels")["value"], json({1, 2}));

    // Reset is described in a group of the base class. Big has both components, so the counts of 1
    // and 0 also show that each name reaches its own component, although a TrimmedGauge is a Gauge
    // too.
    EXPECT_TRUE(ask({{"cmd", "call"}, {"path", "/Big"}, {"component", "TrimmedGauge"}, {"method", "Reset"}})["ok"]);
    EXPECT_EQ(get("TrimmedGauge", "resets")["value"], 1);
    EXPECT_EQ(get("Gauge", "resets")["value"], 0);
}
