/*
 * Turns the input axes and buttons into calls on the bike camera, comparing each reading with the
 * one stored on the last update.
 */
#include "game/bike/BikeDesktopControls.h"

#include "engine/input/Input.h"
#include "game/bike/BikeCamera.h"

#include <algorithm>

namespace game {

using engine::Input;

void BikeDesktopControls::update() {
    // Returning before the fields are stored means that input held while there is no camera is
    // sent once one is set.
    if (!bikeCamera) return;
    const float vertical = Input::getAxis("Vertical");
    // One axis serves two pedals: 0.4 gives forward 0.4 and back 0, while -0.4 gives forward 0 and
    // back -0.4.
    const float forward = std::max(vertical, 0.0f);
    const float back = std::min(vertical, 0.0f);
    const float steer = Input::getAxis("Horizontal");
    const bool brake = Input::getButton("Jump");
    const bool shift = Input::getKey("left shift") || Input::getKey("right shift");
    if (forward != forward_) bikeCamera->BikeAccelForward(forward);
    if (back != back_) bikeCamera->BikeAccelBack(back);
    if (steer != steer_) bikeCamera->BikeSteer(steer);
    if (brake != brake_) bikeCamera->BikeHandBrake(brake);
    if (shift != shift_) bikeCamera->BikeShift(shift);
    forward_ = forward;
    back_ = back;
    steer_ = steer;
    brake_ = brake;
    shift_ = shift;
}

}  // namespace game
