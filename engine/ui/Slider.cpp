/*
 * Keeps a value within its range and shows it by moving the anchors of the fill and the handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::clampToRange(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through clamp, as its comparisons are all false.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const { return clampToRange(value_); }

void Slider::setValue(float v) {
    const float before = value();
    setValueWithoutNotify(v);
    // Compares clamped values, so asking for 5 at a maximum of 1 runs nothing when the value is
    // already 1.
    if (value() != before) onValueChanged.invoke();
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampToRange(v);
    showValue();
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    // Also works for a reversed range: from 10 to 0, a value of 2.5 gives 0.75.
    return range == 0.0f ? 0.0f : (value() - minValue) / range;
}

void Slider::showValue() {
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {n, 1.0f};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {n, 0.0f};
        handle->anchorMax = {n, 1.0f};
    }
}

void Slider::onEnable() { showValue(); }

void Slider::lateUpdate() { showValue(); }

}  // namespace engine
