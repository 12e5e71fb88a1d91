// The content check over small content folders, each with one fault the game cannot use.
#include "app/Application.h"
#include "app/ContentCheck.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// {"children": [{"children": [ ... ]}]}, `depth` levels, as text (building it as JSON would nest as deep).
std::string nestedChildren(int depth) {
    // nestedChildren(2) gives {"children":[{"children":[{}]}]}: each level opened in the first
    // loop is closed in the second, around one empty object.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"children":[)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// The object is the scene's only one, which is why the expected places begin with /objects/0.
json sceneOf(const json& object) { return {{"objects", {object}}}; }

// With a single component, a fault in its fields is reported under /components/0/fields.
json withComponent(const std::string& type, const json& fields) {
    return {{"name", "Thing"}, {"components", {{{"type", type}, {"fields", fields}}}}};
}

// The files come from a function, so a case's texts, some of them very long, are made only when
// that case runs.
struct Case {
    // Becomes part of the test's name and of its folder's, so it must be unique and made of
    // letters and digits.
    const char* name;
    // Files by path under the content folder.
    std::function<std::vector<std::pair<std::string, std::string>>()> files;
    // What the error says: the file and the place in it.
    std::vector<std::string> expected;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter. Without
// it a Case would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ContentCheckTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // Process id and case name together keep cases that run side by side in separate folders.
        dir_ = fs::temp_directory_path() / ("ks-check-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::create_directories(dir_ / "resources");
        // The game's two scenes, empty: the game starts only on a folder that has them.
        fs::create_directories(dir_ / "scenes");
        for (const char* scene : {"scenes/MainMenu.json", "scenes/Gameplay.json"}) std::ofstream(dir_ / scene) << R"({"objects": []})";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The number of errors, and what the check printed and logged (a prefab's own errors are logged
    // where it loads, the check prints the file that uses it).
    std::pair<int, std::string> check() {
        app::Options o;
        o.headless = o.checkContent = true;
        o.assetsDir = dir_;
        // Lives only inside this method, so the application is gone before TearDown removes its
        // folder.
        app::Application app(o);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(app.setUp());
        engine::LogCapture log;
        std::ostringstream printed;
        // The check's messages are caught by swapping the stream's buffer. The old one must be put
        // back before returning, since the stream that stands in for it ends with this method.
        std::streambuf* was = std::cerr.rdbuf(printed.rdbuf());
        const int errors = app::ContentCheck(app.engine()).run();
        std::cerr.rdbuf(was);
        for (const auto& line : log.lines()) printed << line.text << "\n";
        return {errors, printed.str()};
    }

    fs::path dir_;
};

TEST_P(ContentCheckTest, NamesTheFaultWithFileAndPointer) {
    // Written on top of the two empty scenes from SetUp. A case may put its files in folders that
    // do not exist yet, such as resources/Levels, so those are made first.
    for (const auto& [path, text] : GetParam().files()) {
        fs::create_directories((dir_ / path).parent_path());
        std::ofstream(dir_ / path) << text;
    }
    const auto [errors, printed] = check();
    // A lower bound, because some cases spread faults over two or three files. The fragments below
    // settle whether the right ones were found.
    EXPECT_GE(errors, 1);
    for (const std::string& fragment : GetParam().expected) EXPECT_NE(printed.find(fragment), std::string::npos) << printed;
}

// A sound prefab for the override cases, so the only fault there is in the override itself. It has
// the Rigidbody that one of them names.
const json kCrate = {{"name", "Crate"}, {"components", {{{"type", "Rigidbody"}}, {{"type", "BoxCollider"}}}}};

INSTANTIATE_TEST_SUITE_P(
    Faults, ContentCheckTest,
    ::testing::Values(
        Case{"OverridePathNotAString",
             [] {
                 // The path is the number 5 where a string belongs.
                 return std::vector<std::pair<std::string, std::string>>{
                     {"resources/Crate.json", kCrate.dump()},
                     {"scenes/S.json", sceneOf({{"prefab", "Crate"}, {"overrides", {{{"path", 5}}}}}).dump()}};
             },
             {"S.json at /objects/0/overrides/0/path: expected a string"}},
        Case{"OverrideIndexNotANumber",
             [] {
                 // The component exists on the crate, and only the index is of the wrong kind.
                 return std::vector<std::pair<std::string, std::string>>{
                     {"resources/Crate.json", kCrate.dump()},
                     {"scenes/S.json",
                      sceneOf({{"prefab", "Crate"},
                               {"overrides", {{{"path", ""}, {"component", "Rigidbody"}, {"index", "first"}}}}})
                          .dump()}};
             },
             {"S.json at /objects/0/overrides/0/index: expected an integer"}},
        Case{"EventComponentNotAString",
             [] {
                 // The target is the very object that carries the button, since withComponent
                 // names it Thing. That leaves the number given as component as the fault.
                 const json click = {{{"target", {{"ref", "/Thing"}}}, {"component", 7}, {"method", "Go"}}};
                 return std::vector<std::pair<std::string, std::string>>{
                     {"scenes/S.json", sceneOf(withComponent("Button", {{"onClick", click}})).dump()}};
             },
             {"S.json at /objects/0/components/0/fields/onClick/0: an event call needs"}},
        Case{"PrefabIncludingItself",
             [] {
                 // No scene uses this prefab, so the check has to look into the resource files
                 // themselves to find the loop.
                 return std::vector<std::pair<std::string, std::string>>{
                     {"resources/Loop.json", json{{"prefab", "Loop"}}.dump()}};
             },
             {"Loop.json at /prefab: prefab \"Loop\" includes itself"}},
        Case{"PrefabsIncludingEachOther",
             [] {
                 // Neither file includes itself directly. The message must show the whole way
                 // round, from A through B back to A.
                 return std::vector<std::pair<std::string, std::string>>{
                     {"resources/A.json", json{{"children", {{{"prefab", "B"}}}}}.dump()},
                     {"resources/B.json", json{{"children", {{{"prefab", "A"}}}}}.dump()}};
             },
             {"includes itself (A \u2192 B \u2192 A)"}},
        Case{"DeeplyNestedChildren",
             [] {
                 // 20000 levels against a limit of 100. The place is checked only by its
                 // beginning, as the full pointer could be very long.
                 return std::vector<std::pair<std::string, std::string>>{
                     {"scenes/S.json", R"({"objects":[)" + nestedChildren(20000) + "]}"}};
             },
             {"/children/0/children", "objects nest deeper than 100 levels"}},
        Case{"HugeColliderAndNumbers",
             [] {
                 // 1e30 still fits a float, so it has to be caught by the field's own limits and
                 // not as a number that cannot be stored.
                 return std::vector<std::pair<std::string, std::string>>{
                     {"scenes/S.json", sceneOf(withComponent("BoxCollider", {{"size", {1e30, 1, 1}}})).dump()},
                     {"scenes/T.json", sceneOf(withComponent("SphereCollider", {{"radius", 1e30}})).dump()}};
             },
             {"S.json at /objects/0/components/0/fields/size: size of BoxCollider is 1e+30",
              "T.json at /objects/0/components/0/fields/radius"}},
        Case{"NegativeMassesCountsAndNonsense",
             [] {
                 // Three fields of three components, one per file, so that each message can be
                 // told by its file name: a negative mass, a negative count and a count that is
                 // far too large.
                 return std::vector<std::pair<std::string, std::string>>{
                     {"scenes/S.json", sceneOf(withComponent("Rigidbody", {{"mass", -1}})).dump()},
                     {"scenes/T.json", sceneOf(withComponent("TrafficSystem", {{"maxCars", -5}})).dump()},
                     {"scenes/U.json", sceneOf(withComponent("ParticleSystem", {{"maxParticles", 100000000}})).dump()}};
             },
             {"S.json at /objects/0/components/0/fields/mass: mass of Rigidbody is -1",
              "T.json at /objects/0/components/0/fields/maxCars", "U.json at /objects/0/components/0/fields/maxParticles"}},
        Case{"MissionWithoutItsLevelObject",
             [] {
                 // The child is named Mission but carries no tag. Something that is absent has no
                 // place of its own, so the error names the whole document.
                 return std::vector<std::pair<std::string, std::string>>{
                     {"resources/Levels/Level3.json", json{{"name", "Level3"}, {"children", {{{"name", "Mission"}}}}}.dump()}};
             },
             {"Level3.json (document): a mission content needs an object tagged \"Level\""}},
        Case{"MissionScriptWithoutItsRoute",
             [] {
                 // This mission does have the Level tag, so it gets past the fault of the case
                 // before and reaches the check for a route.
                 const json mission = {{"name", "Mission"}, {"tag", "Level"}, {"components", {{{"type", "Level1_Start"}}}}};
                 return std::vector<std::pair<std::string, std::string>>{
                     {"resources/Levels/Level0.json", json{{"name", "Level0"}, {"children", {mission}}}.dump()}};
             },
             {"Level0.json (document): a mission with a script needs its route"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
