/*
 * Registers the UI component classes with the type registry, which is how content gets to name
 * them. Most go through KS_REGISTER alone. Image and Slider are built step by step instead,
 * because one property of each sits behind a getter and a setter and has to be appended to the
 * field list by clampedField before the type is added.
 */
#include "engine/ui/UiTypes.h"

#include "engine/content/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// A content field kept behind a setter (fill amounts and slider values are clamped on the way in).
template <class T, class Get, class Set>
FieldInfo clampedField(const char* name, Get get, Set set) {
    // The getter and setter are captured by value, so the field works after this function has
    // returned. The casts are static, so T must be the class whose TypeInfo receives the field.
    FieldInfo f;
    f.name = name;
    f.get = [get](const Component& c, ValueWriter&) { return nlohmann::json(get(static_cast<const T&>(c))); };
    f.set = [set](Component& c, const nlohmann::json& j, ValueReader& r) {
        // The setter runs only if the read succeeds; otherwise the component keeps the value it
        // had.
        float v = 0.0f;
        if (reflect::read(j, v, r)) set(static_cast<T&>(c), v);
    };
    return f;
}

}  // namespace

void registerUiTypes() {
    auto& r = TypeRegistry::instance();
    KS_REGISTER(r, RectTransform);
    KS_REGISTER(r, Canvas);
    KS_REGISTER(r, CanvasGroup);
    KS_REGISTER(r, RectMask);
    KS_REGISTER(r, Text);
    KS_REGISTER(r, Button);
    KS_REGISTER(r, ScrollRect);
    KS_REGISTER(r, HorizontalLayoutGroup);
    KS_REGISTER(r, VerticalLayoutGroup);
    KS_REGISTER(r, GridLayoutGroup);
    KS_REGISTER(r, ContentSizeFitter);
    KS_REGISTER(r, EventTrigger);

    // The extra field goes in before r.add, which takes the TypeInfo by move; image is not to be
    // used after that.
    TypeInfo image = makeTypeInfo<Image>("Image");
    image.fields.push_back(clampedField<Image>(
        "fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.setFillAmount(v); }));
    r.add(std::move(image));

    // Bound without notifying: the listeners of a scene being built are not awake yet.
    TypeInfo slider = makeTypeInfo<Slider>("Slider");
    slider.fields.push_back(clampedField<Slider>(
        "value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.setValueWithoutNotify(v); }));
    r.add(std::move(slider));
}

}  // namespace engine
