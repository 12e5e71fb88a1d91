#pragma once
#include "engine/ui/EventTrigger.h"
#include "game/core/Singleton.h"

#include <boost/describe/class.hpp>

namespace game {

// Offers and switches the two on-screen control layouts, and the auto layout's engine buttons.
// The gameplay controller keeps which layout is in use and whether the engine was started.
class AutoManualController : public Singleton<AutoManualController> {
public:
    engine::Ref<engine::GameObject> touchManualCanvas;
    engine::Ref<engine::GameObject> touchAutoCanvas;
    engine::Ref<engine::GameObject> controlSelectionPanel;
    engine::Ref<engine::GameObject> startEngineBtn;
    engine::Ref<engine::GameObject> offEngineBtn;
    // The auto layout's brake; its image takes touches only while the engine runs.
    engine::Ref<engine::EventTrigger> brakeEventTrigger;

    void start() override;

    void BikeAutoConrol();
    void BikeManualControl();
    void BikeControlSelectionPanel();
    void CloseControlSelPanel();
    void BikeEngineStart();
    void BikeEngineOff();
    void BikeBrakeInAutoMode();
    void PauseGame();
    void ResumeGame();

private:
    void setBrakeTouches(bool on);
    void chooseLayout(bool automatic);

public:
    BOOST_DESCRIBE_CLASS(AutoManualController, (Singleton<AutoManualController>),
                         (touchManualCanvas, touchAutoCanvas, controlSelectionPanel, startEngineBtn, offEngineBtn,
                          brakeEventTrigger, BikeAutoConrol, BikeManualControl, BikeControlSelectionPanel,
                          CloseControlSelPanel, BikeEngineStart, BikeEngineOff, BikeBrakeInAutoMode, PauseGame,
                          ResumeGame),
                         (), ())
};

}  // namespace game
