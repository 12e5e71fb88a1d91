/*
 * Feeds JSON documents to SceneBuilder::buildScene and checks either the objects they make or the
 * errors they give. withKinds wraps a set of fields into a two-object scene, so a test states just
 * the fields it is about. A good document yields roots that the engine has to adopt before they
 * can be found by path. A bad one yields no roots, and its errors carry the file, a JSON pointer
 * to the spot and a message.
 */
#include "Fixture.h"

#include "engine/content/SceneBuilder.h"
#include "engine/core/Resources.h"

using namespace engine;
using nlohmann::json;

namespace {

// Holder is object 0 with Kinds as its component 0, so errors about the fields start with
// /objects/0/components/0/fields. Other carries a Recorder as a target for references and events,
// while Holder has none, which the missing component case relies on.
json withKinds(json fields) {
    return {{"objects",
             {{{"name", "Holder"}, {"components", {{{"type", "Kinds"}, {"fields", fields}}}}},
              {{"name", "Other"}, {"components", {{{"type", "Recorder"}}}}}}}};
}

}  // namespace

TEST_F(EngineTest, EveryFieldKindBindsFromContent) {
    auto result = SceneBuilder::buildScene(
        withKinds({{"flag", true},
                   {"count", 7},
                   {"amount", 2.5},
                   {"text", "hi"},
                   {"mode", "Tilt"},
                   {"offset", {1, 2, 3}},
                   {"tint", "#ff8000"},
                   {"setting", {{"power", 3}, {"gears", 6}}},
                   {"settings", {{{"gears", 1}}, {{"gears", 2}}}},
                   {"other", {{"ref", "/Other"}}},
                   {"recorder", {{"ref", "/Other"}, {"component", "Recorder"}}},
                   {"onPress", {{{"target", {{"ref", "/Other"}}}, {"component", "Recorder"}, {"method", "Hit"}}}}}),
        "kinds.json");
    ASSERT_TRUE(result.errors.empty()) << result.errors.front().text();
    // The built roots are handed back loose; adopting them comes first because the lookup by path
    // below searches what the engine holds.
    for (auto& r : result.roots) engine_->adopt(r, nullptr);
    auto k = GameObject::find("/Holder")->getComponent<probe::Kinds>();
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, 7);
    EXPECT_FLOAT_EQ(k->amount, 2.5f);
    EXPECT_EQ(k->mode, probe::Mode::Tilt);
    EXPECT_EQ(k->offset, glm::vec3(1, 2, 3));
    // The middle pair of #ff8000 is 0x80 = 128, so green is 128 / 255, about 0.502.
    EXPECT_NEAR(k->tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(k->setting.gears, 6);
    EXPECT_EQ(k->settings.size(), 2u);
    EXPECT_EQ(k->other->name, "Other");
    k->onPress.invoke();
    // The event's target and the recorder reference both name the Recorder on /Other, so the one
    // invoke shows up as a hit on it.
    EXPECT_EQ(k->recorder->hits, 1);
}

struct ErrorCase {
    const char* what;
    json doc;
    // Compared whole, while the message below only has to occur somewhere in the reported text.
    const char* pointer;
    const char* message;
};

class ContentErrors : public EngineTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContentErrors, NameTheFilePointerAndProblem) {
    const ErrorCase& c = GetParam();
    auto result = SceneBuilder::buildScene(c.doc, "case.json");
    // Stops the test here when there are no errors, since front() below needs one.
    ASSERT_FALSE(result.errors.empty()) << c.what;
    EXPECT_TRUE(result.roots.empty()) << "a file with errors makes nothing";
    const auto& e = result.errors.front();
    EXPECT_EQ(e.file, "case.json");
    EXPECT_EQ(e.pointer, c.pointer) << c.what;
    EXPECT_NE(e.message.find(c.message), std::string::npos) << c.what << ": " << e.message;
}

// Each document holds a single fault, because only the first error is compared. The pointer goes
// down to the faulty value itself, through records and list indices, as in settings/0/gears for a
// 1.5 where an integer belongs. A reference can fail in two ways: its path leads nowhere, or the
// object is found but lacks the component.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ContentErrors,
    ::testing::Values(
        ErrorCase{"unknown type", {{"objects", {{{"components", {{{"type", "Nope"}}}}}}}}, "/objects/0/components/0/type",
                  "unknown component type"},
        ErrorCase{"unknown field", withKinds({{"nope", 1}}), "/objects/0/components/0/fields/nope", "unknown field"},
        ErrorCase{"wrong value type", withKinds({{"count", "seven"}}), "/objects/0/components/0/fields/count",
                  "expected an integer"},
        ErrorCase{"bad enumeration", withKinds({{"mode", "Sideways"}}), "/objects/0/components/0/fields/mode",
                  "unknown enumeration value"},
        ErrorCase{"broken reference", withKinds({{"other", {{"ref", "/Missing"}}}}), "/objects/0/components/0/fields/other",
                  "unresolved reference"},
        ErrorCase{"missing component on reference", withKinds({{"recorder", {{"ref", "/Holder"}}}}),
                  "/objects/0/components/0/fields/recorder", "has no component"},
        ErrorCase{"nested record field", withKinds({{"setting", {{"torque", 1}}}}),
                  "/objects/0/components/0/fields/setting/torque", "unknown field"},
        ErrorCase{"list element", withKinds({{"settings", {{{"gears", 1.5}}}}}),
                  "/objects/0/components/0/fields/settings/0/gears", "expected an integer"},
        ErrorCase{"event operation", withKinds({{"onPress", {{{"target", {{"ref", "/Other"}}}, {"component", "Recorder"}, {"method", "Nope"}}}}}),
                  "/objects/0/components/0/fields/onPress/0", "no operation"},
        ErrorCase{"note beside the fields that is not a text", withKinds({{"about", 3}}),
                  "/objects/0/components/0/fields/about", "is a text"},
        ErrorCase{"component note that is not a text",
                  {{"objects", {{{"components", {{{"type", "Kinds"}, {"about", {1, 2}}}}}}}}}, "/objects/0/components/0/about",
                  "is a text"},
        ErrorCase{"unknown object key", {{"objects", {{{"nmae", "typo"}}}}}, "/objects/0/nmae", "unknown key"},
        ErrorCase{"layer out of range", {{"objects", {{{"layer", 40}}}}}, "/objects/0/layer", "0 to 31"},
        ErrorCase{"missing prefab", {{"objects", {{{"prefab", "Prefabs/Nowhere"}}}}}, "/objects/0/prefab", "not found"},
        ErrorCase{"bad transform", {{"objects", {{{"transform", {{"position", {1, 2}}}}}}}}, "/objects/0/transform/position",
                  "array of 3 numbers"}));

TEST_F(EngineTest, NotesBesideAComponentAndItsFieldsAreKeptOutOfTheValues) {
    // "about" sits among the fields without being a field of Kinds, yet as a text it must not be
    // reported as unknown.
    json doc = withKinds({{"count", 7}, {"about", "seven: one a weekday"}});
    // The same key one level up, beside "type" and "fields", is a note on the component as a
    // whole.
    doc["objects"][0]["components"][0]["about"] = "the holder's kinds, for the content tests";
    auto result = SceneBuilder::buildScene(doc, "notes.json");
    ASSERT_TRUE(result.errors.empty()) << result.errors.front().text();
    for (auto& r : result.roots) engine_->adopt(r, nullptr);
    EXPECT_EQ(GameObject::find("/Holder")->getComponent<probe::Kinds>()->count, 7);
}

TEST_F(EngineTest, PrefabOverridesChangeTheCopyOnly) {
    // The template gives Bulb a speed of 1, so the 9 set by the override below can be told from
    // it.
    write("resources/Lamp.json", {{"name", "Lamp"},
                                  {"children", {{{"name", "Bulb"}, {"components", {{{"type", "Recorder"}, {"fields", {{"speed", 1}}}}}}}}}});
    // The override finds its object by a path relative to the prefab's root: "Bulb", not
    // "Lamp/Bulb".
    auto result = SceneBuilder::buildScene(
        {{"objects",
          {{{"prefab", "Lamp"},
            {"name", "StreetLamp"},
            {"transform", {{"position", {5, 0, 0}}}},
            {"overrides", {{{"path", "Bulb"}, {"component", "Recorder"}, {"fields", {{"speed", 9}}}}}}}}}},
        "street.json");
    ASSERT_TRUE(result.errors.empty()) << result.errors.front().text();
    auto& root = *result.roots.front();
    // The name given beside "prefab" replaces the template's own, "Lamp".
    EXPECT_EQ(root.name, "StreetLamp");
    EXPECT_FLOAT_EQ(root.transform().find("Bulb")->gameObject().getComponent<probe::Recorder>()->speed, 9.0f);
    // Loads the template after the scene was built: a speed of 9 here would mean that the override
    // had been written into the prefab and would leak into later copies.
    EXPECT_FLOAT_EQ(Resources::load("Lamp")->transform().find("Bulb")->gameObject().getComponent<probe::Recorder>()->speed, 1.0f);
}
