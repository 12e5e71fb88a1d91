#include "engine/ui/LayoutRole.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <cstdint>
#include <typeinfo>

namespace engine {
namespace {

unsigned rolesByCasting(const Component& c) {
    unsigned roles = 0;
    if (dynamic_cast<const RectTransform*>(&c)) roles |= LayoutRole::kRectTransform;
    if (dynamic_cast<const ContentSizeFitter*>(&c)) roles |= LayoutRole::kContentSizeFitter;
    if (dynamic_cast<const LayoutGroup*>(&c)) roles |= LayoutRole::kLayoutGroup;
    if (dynamic_cast<const Canvas*>(&c)) roles |= LayoutRole::kCanvas;
    return roles;
}

}  // namespace

unsigned LayoutRole::of(const Component& c) {
    // One slot per class, by the address of its type_info; two classes sharing a slot only cost
    // a fresh look now and then.
    struct Slot {
        const std::type_info* type;
        unsigned roles;
    };
    thread_local std::array<Slot, 256> slots{};
    const std::type_info& type = typeid(c);
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&type));
    Slot& slot = slots[(key * 0x9E3779B97F4A7C15ull) >> 56];
    if (slot.type != &type) slot = {&type, rolesByCasting(c)};
    return slot.roles;
}

Component* LayoutRole::first(const GameObject& go, unsigned role) {
    for (const auto& c : go.components())
        if ((of(*c) & role) && !c->destroyed()) return c.get();
    return nullptr;
}

}  // namespace engine
