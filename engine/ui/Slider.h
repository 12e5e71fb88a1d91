#pragma once
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <boost/describe/class.hpp>

namespace engine {

// A left-to-right gauge: value between minValue and maxValue. The fill rect stretches from the
// left to the value; the handle sits at it.
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    EventList onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    // Always inside [minValue, maxValue], also after the range changed.
    float value() const;
    // Clamps (and rounds for whole numbers); onValueChanged runs when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

    void onEnable() override;
    void lateUpdate() override;

private:
    float clampToRange(float v) const;
    void showValue();

    float value_ = 0.0f;

public:
    BOOST_DESCRIBE_CLASS(Slider, (Selectable), (minValue, maxValue, wholeNumbers, onValueChanged, fillRect, handleRect), (), ())
};

}  // namespace engine
