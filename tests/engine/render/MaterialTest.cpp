/*
 * Loads materials from JSON files through the engine's resources and checks both the values that
 * arrive and the errors logged for bad files. The fixture gives each test its own scratch folder
 * and engine; a test writes a file there and then loads it by its name without the extension. The
 * parameterised tests reuse that fixture to run one bad file after another.
 */
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;
using nlohmann::json;

// An engine whose resources live in a scratch folder, with the material loader registered.
class MaterialTest : public ::testing::Test {
protected:
    // The member initialisers have already run, so the engine holds the path before the folders
    // exist; they must be there by the first write.
    MaterialTest() {
        std::filesystem::create_directories(dir_ / "resources" / "Materials");
        registerRenderAssets(engine_->resources());
    }
    // The engine goes first, so that it no longer exists when its asset folder is deleted.
    ~MaterialTest() override {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    // The name may carry a subfolder, but that folder must already exist or the stream fails
    // without a word. The temporary stream closes at the end of the statement, so the text is on
    // disk before a load follows.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "resources" / (name + ".json")) << text;
    }

    static std::string scratchName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised test names end in a slash and an index. Left in, the slash would make a
        // nested folder, and the clean-up would leave its parent behind.
        std::replace(name.begin(), name.end(), '/', '-');
        return "ks-render-" + std::to_string(::getpid()) + "-" + name;
    }

    // Must stay declared before the engine, whose initialiser reads it; members are initialised in
    // declaration order.
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() / scratchName();
    std::unique_ptr<Engine> engine_ = [this] {
        EngineSettings s;
        s.assetsDir = dir_;
        return std::make_unique<Engine>(s);
    }();
};

TEST_F(MaterialTest, LoadsByNameWithItsProperties) {
    write("Materials/Water", json{{"kind", "material"},
                                  {"color", "#3366ff"},
                                  {"mainTexture", "Images/Water"},
                                  {"shader", "Transparent"},
                                  {"textureOffsets", {{{"property", "_MainTex"}, {"offset", {0.25, 0.5}}}}}}
                                 .dump());
    auto water = Resources::loadAsset<Material>("Materials/Water");
    ASSERT_TRUE(water);
    EXPECT_EQ(water->name, "Materials/Water");
    EXPECT_EQ(water->shader, ShaderKind::Transparent);
    EXPECT_EQ(water->mainTexture, "Images/Water");
    EXPECT_NEAR(water->color.b, 1.0f, 1e-6f);
    EXPECT_EQ(water->getTextureOffset("_MainTex"), glm::vec2(0.25f, 0.5f));
    // While the first reference is held, a second load returns the same object, not an equal copy.
    EXPECT_EQ(Resources::loadAsset<Material>("Materials/Water").get(), water.get());
}

TEST_F(MaterialTest, TextureOffsetsAreKeptPerProperty) {
    Material m;
    EXPECT_EQ(m.getTextureOffset("_MainTex"), glm::vec2(0.0f));
    m.setTextureOffset("_MainTex", {0.1f, 0.0f});
    m.setTextureOffset("_DetailTex", {0.0f, 0.7f});
    // Setting a property again replaces its entry, hence two entries after three calls.
    m.setTextureOffset("_MainTex", {0.2f, 0.3f});
    EXPECT_EQ(m.getTextureOffset("_MainTex"), glm::vec2(0.2f, 0.3f));
    EXPECT_EQ(m.getTextureOffset("_DetailTex"), glm::vec2(0.0f, 0.7f));
    EXPECT_EQ(m.textureOffsets.size(), 2u);
}

struct BadMaterial {
    const char* what;
    const char* text;
    const char* logged;
};

// GoogleTest finds this by argument lookup and uses it to show the parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const BadMaterial& c, std::ostream* os) { *os << c.what; }

class BadMaterials : public MaterialTest, public ::testing::WithParamInterface<BadMaterial> {};

TEST_P(BadMaterials, AreLoggedWithWhereAndDoNotLoad) {
    const BadMaterial& c = GetParam();
    // An empty text writes nothing, which is how the missing-file case is made.
    if (*c.text) write("Materials/Broken", c.text);
    LogCapture log;
    EXPECT_FALSE(Resources::loadAsset<Material>("Materials/Broken"));
    EXPECT_TRUE(log.contains(LogLevel::Error, c.logged)) << c.what;
    EXPECT_TRUE(log.contains(LogLevel::Error, "Materials/Broken")) << c.what;
}

// Fragments that begin with a slash are the path of the offending field inside the JSON, so the
// log must say where the fault is as well as which asset it is in.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMaterials,
    ::testing::Values(BadMaterial{"missing file", "", "not found"},
                      BadMaterial{"not JSON", "{\"color\": ", "not valid JSON"},
                      BadMaterial{"unknown shader", R"({"shader": "Chrome"})", "/shader"},
                      BadMaterial{"wrong value type", R"({"color": true})", "/color"},
                      BadMaterial{"unknown field", R"({"shine": 1})", "unknown field \"shine\""},
                      BadMaterial{"another kind", R"({"kind": "sprite"})", "/kind"}));
