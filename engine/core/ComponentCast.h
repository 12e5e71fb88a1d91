#pragma once
#include "engine/core/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

// `c` as a T, or null when it is not one: what dynamic_cast answers. Scripts look components up
// by type every step, and a failed dynamic_cast compares class names all along the class chain;
// whether a class is a T never changes, so the answer is kept per class, found by the address of
// its type_info (one table per T, a class whose slot is taken goes on to the next free one).
template <class T>
T* componentAs(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);
    } else {
        if (!c) return nullptr;
        struct Slot {
            const std::type_info* type;
            bool is;
        };
        constexpr std::size_t kSlots = 64;
        thread_local std::array<Slot, kSlots> slots{};
        const std::type_info& type = typeid(*c);
        const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&type));
        std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 58);
        for (std::size_t probe = 0; probe < kSlots; ++probe, at = (at + 1) % kSlots) {
            Slot& slot = slots[at];
            if (slot.type == &type) return slot.is ? static_cast<T*>(c) : nullptr;
            if (slot.type) continue;
            T* p = dynamic_cast<T*>(c);
            slot = {&type, p != nullptr};
            return p;
        }
        return dynamic_cast<T*>(c);  // more classes than slots
    }
}

}  // namespace engine
