#pragma once
#include "engine/anim/AlphaChannel.h"
#include "engine/anim/Easing.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include <functional>

namespace engine {

// A panel's entrance and exit: activating the panel plays the intro (it grows from
// introFromScale of its size and fades in); the outro shrinks it to outroToScale and fades it
// out, then reports its end. Runs in real time by default, since panels open while the game is
// paused. The fade needs an alpha channel on the object (see AlphaChannel); without one the panel
// only scales.
class UIAnimation : public Behaviour {
public:
    float introDuration = 0.25f;
    float introFromScale = 0.5f;
    Ease introEase = Ease::OutBack;
    float outroDuration = 0.2f;
    float outroToScale = 0.5f;
    Ease outroEase = Ease::InBack;
    bool fade = true;
    bool useRealTime = true;
    // The panel deactivates itself when its outro ends (before the callback and the event list).
    bool deactivateOnOutro = false;
    EventList onOutroComplete;

    void playIntro();
    void playOutro();
    // The outro, then onDone once it has ended. A panel that is not active in the hierarchy has
    // nothing to show: its outro ends at once. Without the animation module (logged) the intro
    // shows the panel as it ends up and the outro ends at once.
    void playOutroThen(std::function<void()> onDone);
    bool isPlaying() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(UIAnimation, (Behaviour),
                         (introDuration, introFromScale, introEase, outroDuration, outroToScale, outroEase, fade,
                          useRealTime, deactivateOnOutro, onOutroComplete, playIntro, playOutro),
                         (), ())

private:
    void stopTweens();
    AlphaChannel alpha() const;
    void outroEnded(const std::function<void()>& onDone);

    glm::vec3 restScale_{1.0f};
    int scaleTween_ = 0;
    int fadeTween_ = 0;
};

}  // namespace engine
