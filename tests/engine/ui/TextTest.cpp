/*
 * Follows text through its stages: markup parsed into styled runs, runs laid out into positioned
 * glyphs, and glyphs rasterised into bitmaps. Parsing and the layout without a font are tested on
 * their own; the tests on UiFixture take their fonts from UiSystem. Measurements are mostly
 * compared with one another, so the tests do not depend on the exact widths of a particular font.
 */
#include "UiFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <set>
#include <vector>

using namespace engine;

namespace {

const TextStyle kBase{Color::white(), false, 20.0f};

TextStyle styled(Color c, bool bold, float size) { return {c, bold, size}; }

}  // namespace

TEST(RichTextTest, ParsesNestedTagsIntoRuns) {
    // The alpha of `half` is 128 / 255 because the markup's last two hex digits, 80, are 128.
    const Color red{1, 0, 0, 1}, half{0, 1, 0, 128.0f / 255.0f};
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"a <b>bold</b> word", {{"a ", kBase}, {"bold", styled(Color::white(), true, 20)}, {" word", kBase}}},
        {"<color=#ff0000>+<size=30>50</size></color>", {{"+", styled(red, false, 20)}, {"50", styled(red, false, 30)}}},
        {"<color=#00ff0080><b>x</b></color>", {{"x", styled(half, true, 20)}}},
        {"a < b > c <i>d</i>", {{"a < b > c <i>d</i>", kBase}}},  // not markup: shown as typed
        {"<size=0>no</size>", {{"<size=0>no</size>", kBase}}},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::parse(c.markup, kBase), c.runs) << c.markup;
}

TEST(RichTextTest, UnbalancedMarkupShowsTheRawText) {
    // One bad tag spoils the whole string: the expected result is a single run with the markup as
    // typed, in the base style. The third case closes each tag but in crossed order, which is
    // refused too.
    for (const char* markup : {"<b>open", "closed</b>", "<b><color=#ffffff>crossed</b></color>", "<color=red>x</size>"})
        EXPECT_EQ(RichText::parse(markup, kBase), (std::vector<TextRun>{{markup, kBase}})) << markup;
}

TEST_F(UiFixture, TextMeasuresWithTheFontsMetrics) {
    auto label = element("Label", canvas(), {0, 0}, {2000, 100})->addComponent<Text>();
    ASSERT_NE(UiSystem::fontFor(false), nullptr);
    // Sets text, size and weight on each call, so no setting leaks from an earlier one and the
    // order in which a macro evaluates two calls does not matter.
    auto width = [&](const std::string& s, int size = 20, bool bold = false) {
        label->text = s;
        label->fontSize = size;
        label->bold = bold;
        return label->preferredSize().x;
    };
    const float fuel = width("Fuel");
    EXPECT_GT(fuel, 0.0f);
    EXPECT_NEAR(width("FuelFuelFuelFuel"), 4 * fuel, 0.02f * fuel);
    EXPECT_NEAR(width("Fuel", 40), 2 * fuel, 0.02f * fuel);
    EXPECT_GT(width("Fuel", 20, true), fuel);
    EXPECT_FLOAT_EQ(width("<b>Fuel</b>"), width("Fuel", 20, true));
    EXPECT_GT(width("WWWW"), width("iiii"));
    EXPECT_GT(label->preferredSize().y, 20.0f);
}

TEST_F(UiFixture, TextWrapsAtItsWidthAndAligns) {
    auto go = element("Message", canvas(), {0, 0}, {200, 300});
    auto text = go->addComponent<Text>();
    text->fontSize = 20;
    text->text = "Reach rank 20 to unlock Group Ride";
    // Height of a single line, used below to check that the wrapped text is exactly as tall as its
    // number of lines.
    const float oneLine = TextLayout::layout(text->runs(), {{0, 0}, TextAnchor::UpperLeft, false, 1}, UiSystem::fontFor(false),
                                             nullptr).extent.y;
    std::set<float> baselines;
    for (const UiGlyph& g : text->layout().glyphs) {
        EXPECT_LE(g.origin.x + g.advance, 200.5f);
        // Glyphs on one line share a baseline, so the size of the set is the number of lines.
        baselines.insert(g.origin.y);
    }
    EXPECT_GE(baselines.size(), 2u);
    EXPECT_NEAR(text->preferredSize().y, static_cast<float>(baselines.size()) * oneLine, 0.01f);

    text->alignment = TextAnchor::MiddleCenter;
    text->text = "Go";
    const auto glyphs = text->layout().glyphs;
    ASSERT_EQ(glyphs.size(), 2u);
    // Compares the gap before the first glyph with the gap after the last one's advance; centred
    // text has them equal.
    const float left = glyphs[0].origin.x, right = 200 - (glyphs[1].origin.x + glyphs[1].advance);
    EXPECT_NEAR(left, right, 0.5f);
}

TEST(TextLayoutTest, WithoutAFontEveryGlyphIsABox) {
    const auto result = TextLayout::layout({{"abc d", kBase}}, {}, nullptr, nullptr);
    // Five characters, each 0.6 of the size 20, make 60. The space takes up width but yields no
    // glyph, hence four glyphs below.
    EXPECT_FLOAT_EQ(result.extent.x, 5 * 0.6f * 20);
    EXPECT_FLOAT_EQ(result.extent.y, 20);
    EXPECT_EQ(result.glyphs.size(), 4u);
}

TEST(FontTest, AFileThatIsNoFontIsAnError) {
    // Must exist before the load, or the error would be logged unseen.
    LogCapture log;
    EXPECT_FALSE(Font::fromFile(KICKSTAND_TEST_DATA "/CMakeLists.txt"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "is not a TrueType font"));
}

TEST_F(UiFixture, GlyphsRasteriseWithInk) {
    const Font* font = UiSystem::fontFor(true);
    ASSERT_NE(font, nullptr);
    const GlyphBitmap g = font->glyphBitmap(U'K', 32);
    EXPECT_GT(g.width, 0);
    EXPECT_GT(g.height, 0);
    EXPECT_LT(g.yoff, 0);  // above the baseline
    int ink = 0;
    // Counts only pixels more than half covered, so faint smoothing at the edges does not pass for
    // ink.
    for (unsigned char a : g.alpha) ink += a > 128;
    EXPECT_GT(ink, 20);
}
