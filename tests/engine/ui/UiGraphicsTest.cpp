/*
 * Tests how images, sliders and sprites treat values and names at or past their limits. Values go
 * in through setters, plain fields or the content reader, and the outcome is read back from the
 * component, the captured log or the draw lists. The missing-sprite test is one chain of steps: a
 * failed load, a good one, then a press.
 */
#include "UiFixture.h"

#include "engine/content/TypeInfo.h"
#include "engine/content/ValueReader.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using namespace engine;

TEST_F(UiFixture, FillAmountIsClamped) {
    struct Case {
        float in, out;
    };
    // NaN compares false with both bounds, so a clamp made only of comparisons can let it through;
    // the last row demands 0 for it.
    const Case cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {2.0f, 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    auto image = imageElement("Bar", canvas())->getComponent<Image>();
    for (const auto& c : cases) {
        image->setFillAmount(c.in);
        EXPECT_EQ(image->fillAmount(), c.out) << c.in;
    }

    // Content goes through the same clamp.
    const FieldInfo* field = TypeRegistry::instance().byName("Image")->field("fillAmount");
    ASSERT_NE(field, nullptr);
    LiveValueReader reader;
    field->set(*image, 3.5, reader);
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(UiFixture, SliderValueStaysInItsRange) {
    auto slider = element("Fuel", canvas())->addComponent<Slider>();
    int changes = 0;
    slider->onValueChanged.addListener([&] { ++changes; });
    slider->maxValue = 100;
    slider->setValue(150);
    EXPECT_EQ(slider->value(), 100);
    // 150 clamps to 100, the value already held, so the listener stays quiet and the count remains
    // 1.
    slider->setValue(150);
    EXPECT_EQ(changes, 1);
    // Written as a field with no setValue call, yet value() must answer 40 at once. The final
    // count of 2 shows that this drop told no listener.
    slider->maxValue = 40;
    EXPECT_EQ(slider->value(), 40);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
    slider->setValue(-3);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(UiFixture, SpritesComeFromRecipesAndBuiltins) {
    auto active = Resources::loadAsset<Sprite>("Images/ActiveLevel");
    ASSERT_TRUE(active);
    EXPECT_EQ(active->shape, SpriteShape::RoundedRect);
    EXPECT_GT(active->cornerRadius, 0.0f);
    for (const char* name : {"Images/CurrentLevel", "Images/RoundedButton", "Images/Circle", "Images/WhiteSquare", "Builtin/White"})
        EXPECT_TRUE(Resources::loadAsset<Sprite>(name)) << name;

    LogCapture log;
    EXPECT_FALSE(Sprite::fromJson(nlohmann::json::parse(R"({"kind": "sprite", "shape": "Blob"})"), "Bad.json"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Bad.json at /shape"));
    EXPECT_FALSE(Resources::loadAsset<Sprite>("../scenes/MainMenu"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "not a resource name"));
}

TEST_F(UiFixture, MissingSpriteIsLoggedAndTheImageShowsNothing) {
    auto root = canvas();
    auto image = imageElement("Icon", root)->getComponent<Image>();
    LogCapture log;
    EXPECT_FALSE(image->loadSprite("Images/NoSuchPicture"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Images/NoSuchPicture"));
    EXPECT_TRUE(image->showsNothing());
    auto lists = ui->drawLists();
    EXPECT_TRUE(lists.empty() || lists.front().items.empty());

    // A plain image without a sprite is a rect in its colour, tinted by its button while pressed.
    ASSERT_TRUE(image->loadSprite("Builtin/White"));
    // The good load ended the state the failed one left. The sprite is null again now, but this
    // time the image draws, so a null sprite alone does not mean "show nothing".
    image->sprite.reset();
    image->gameObject().addComponent<Button>();
    ui->pointerDown(1, screenPoint({0, 0}));
    lists = ui->drawLists();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists.front().items.size(), 1u);
    const UiDrawItem& item = lists.front().items.front();
    EXPECT_EQ(item.sprite, nullptr);
    EXPECT_FLOAT_EQ(item.color.r, 0.784f);
    // 100 x 100 around (640, 360); corners 0 and 2 are opposite ends of a diagonal.
    EXPECT_EQ(item.corners[0], glm::vec2(590, 310));
    EXPECT_EQ(item.corners[2], glm::vec2(690, 410));
}
