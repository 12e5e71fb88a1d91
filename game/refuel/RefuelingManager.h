#pragma once
#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeControl.h"
#include "game/core/Singleton.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The pump's timing game: the player holds the fill button until the progress needle reaches the
// order's needle and lets go inside the band; the bill is charged, the fuel goes into the bike and
// the rider is put back on it.
class RefuelingManager : public Singleton<RefuelingManager> {
public:
    engine::Ref<engine::GameObject> targetNeedle;
    // Its first child is the image tinted when a fill ends; it plays movingNeedleVib.
    engine::Ref<engine::GameObject> progressNeedle;
    engine::Ref<engine::Text> currentAmountText;
    engine::Ref<engine::Text> fuelOrderedText;
    engine::Ref<engine::Text> accuracyText;
    bool touchHold = false;
    bool workAble = false;
    bool waitToStart = false;
    bool refuelingMode = false;
    bool isFuelTankFull = false;
    engine::Color needleColor = engine::Color::red();
    // The clip of the needle's ClipAnimation played when a fill ends.
    std::string movingNeedleVib = "movingNeedleVib";
    bool pressedFueling = false;
    float targetNeedleAngleZ = 0.0f;
    // Degrees of the dial per fuel unit.
    float factor = 2.2f;
    float fuelOrdered = 0.0f;
    float upperLimit = 0.0f;
    float lowerLimit = 0.0f;
    float currentFuelAmount = 0.0f;
    float accuracy = 0.0f;
    float fuelSoldEarned = 0.0f;
    int totalEarned = 0;
    engine::Ref<BikeControl> playerBike;
    bool soundPlayed = true;

    // The needle angle of an empty tank; each fuel unit turns the needle factor degrees clockwise.
    static constexpr float emptyAngle = 88.0f;
    // Each physics step with the button down turns the needle this far clockwise.
    static constexpr float stepDegrees = 0.3f;
    static constexpr int pricePerUnit = 4;
    static constexpr int fillXP = 10;

    void start() override;
    void fixedUpdate() override;

    void StartFueling(float fuelToFill);
    void PressFueling();
    void UnPressFueling();
    void ResetMeter();
    void AdjustingNeedleAndFuel();
    void CheckAccuracyAndCompletion();
    engine::Routine WaitForPopUp();
    engine::Routine Returning();

    // The score of a release read as c on an order of o inside the band [lower, upper).
    static float releaseScore(float c, float o, float lower, float upper);

    BOOST_DESCRIBE_CLASS(RefuelingManager, (Singleton<RefuelingManager>),
                         (targetNeedle, progressNeedle, currentAmountText, fuelOrderedText, accuracyText, touchHold,
                          workAble, waitToStart, refuelingMode, isFuelTankFull, needleColor, movingNeedleVib,
                          pressedFueling, targetNeedleAngleZ, factor, fuelOrdered, upperLimit, lowerLimit,
                          currentFuelAmount, accuracy, fuelSoldEarned, totalEarned, playerBike, soundPlayed,
                          StartFueling, PressFueling, UnPressFueling, ResetMeter),
                         (), ())

private:
    void endFill();
    void handBackTheBike();
    void tellTheMissionFuelingIsComplete();
    void closeTheCork();
    void setNeedleImageColour(engine::Color colour);
    static void setNeedleAngle(const engine::Ref<engine::GameObject>& needle, float degrees);
};

}  // namespace game
