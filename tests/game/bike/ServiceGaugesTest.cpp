#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/bike/EngineOil.h"
#include "game/bike/FuelSystem.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

// The two slider gauges: a start value above the maximum is cut to it, and a drain that passes
// empty is shown once below 0 before the gauge rests at 0.
TEST(ServiceGauges, StartAtMostFullAndDrainToZero) {
    game::registerGameTypes();
    engine::Engine engine;
    auto fuelSlider = GameObject::create("FuelSlider")->addComponent<engine::Slider>();
    auto fuelText = GameObject::create("FuelText")->addComponent<engine::Text>();
    auto fuel = GameObject::create("Fuel")->addComponent<game::FuelSystem>();
    fuel->StartFuel = 150.0f;
    fuel->fuelIndicatorSld = fuelSlider;
    fuel->fuelIndicatorText = fuelText;
    auto oilSlider = GameObject::create("OilSlider")->addComponent<engine::Slider>();
    auto oilText = GameObject::create("OilText")->addComponent<engine::Text>();
    auto oil = GameObject::create("Oil")->addComponent<game::EngineOil>();
    oil->StartOil = 30.0f;
    oil->maxRangeofOil = 40.0f;
    oil->EngineOilIndicatorSld = oilSlider;
    oil->EngineOilIndicatorText = oilText;
    engine.frame(0.5);

    EXPECT_FLOAT_EQ(fuel->StartFuel, 100.0f);
    EXPECT_FLOAT_EQ(fuelSlider->maxValue, 100.0f);
    EXPECT_FLOAT_EQ(fuelSlider->value(), 100.0f);
    EXPECT_EQ(fuelText->text, "100");
    EXPECT_FLOAT_EQ(oil->StartOil, 30.0f);
    EXPECT_FLOAT_EQ(oilSlider->maxValue, 40.0f);
    EXPECT_EQ(oilText->text, "30");

    // One step of the clock drains 125 fuel and 10 oil.
    const float dt = engine::Time::deltaTime();
    ASSERT_GT(dt, 0.0f);
    fuel->fuelConsumptionRate = 125.0f / dt;
    oil->EngineOilConsumptionRate = 10.0f / dt;
    fuel->ReduceFuel();
    oil->ReduceEngineOil();
    EXPECT_EQ(fuelText->text, "-25");
    EXPECT_FLOAT_EQ(fuel->StartFuel, 0.0f);
    EXPECT_EQ(oilText->text, "20");
    EXPECT_FLOAT_EQ(oil->StartOil, 20.0f);
}

}  // namespace
