#pragma once
#include <boost/describe/enum.hpp>

namespace engine {

// The standard easing curves. Tweens that name none use OutQuad: it starts briskly and settles
// softly, which suits the interface bobs and pops the game uses tweens for.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce
};
BOOST_DESCRIBE_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart,
                    InOutQuart, InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo,
                    InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic,
                    InBounce, OutBounce, InOutBounce)

class Easing {
public:
    static constexpr Ease defaultEase = Ease::OutQuad;
    // The eased fraction for t in [0, 1]: exactly 0 at or below 0 and exactly 1 at or above 1.
    // Back and elastic curves overshoot in between.
    static float apply(Ease ease, float t);
};

}  // namespace engine
