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
    // One slot per class, by the address of its type_info; a class whose slot is taken goes on
    // to the next free one, so two classes shown every frame never keep pushing each other out.
    struct Slot {
        const std::type_info* type;
        unsigned roles;
    };
    constexpr std::size_t kSlots = 256;
    thread_local std::array<Slot, kSlots> slots{};
    const std::type_info& type = typeid(c);
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&type));
    std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 56);
    for (std::size_t probe = 0; probe < kSlots; ++probe, at = (at + 1) % kSlots) {
        Slot& slot = slots[at];
        if (slot.type == &type) return slot.roles;
        if (slot.type) continue;
        slot = {&type, rolesByCasting(c)};
        return slot.roles;
    }
    return rolesByCasting(c);  // more classes than slots
}

Component* LayoutRole::first(const GameObject& go, unsigned role) {
    for (const auto& c : go.components())
        if ((of(*c) & role) && !c->destroyed()) return c.get();
    return nullptr;
}

}  // namespace engine
