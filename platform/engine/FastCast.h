#pragma once

#include <cstddef>
#include <cstdint>
#include <thread>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// dynamic_cast<T*>(p), remembering per dynamic type whether the cast succeeds. A failed
// dynamic_cast walks the type's whole class tree comparing type names, and component lookups
// run it on every component of an object, many times a frame; after the first time per type
// this is a pointer hash. Downcasts that succeed become a static_cast.
template <class T, class U>
T* FastCast(U* p) {
    static_assert(std::is_polymorphic_v<U>, "FastCast needs a polymorphic source type");
    if (!p) return nullptr;
    // Open addressing over type_info addresses; the same address is always the same type.
    struct Cache {
        std::vector<std::pair<const std::type_info*, bool>> slots =
            std::vector<std::pair<const std::type_info*, bool>>(64, {nullptr, false});
        size_t used = 0;
    };
    // One table per target type, kept by the first thread that casts to it (the game's); any
    // other thread casts the plain way. (Not thread_local: thread-local storage in the window
    // module, which is loaded at run time, trips the leak checker of the sanitizer builds.)
    static Cache cache;
    static const std::thread::id owner = std::this_thread::get_id();
    if (std::this_thread::get_id() != owner) return dynamic_cast<T*>(p);
    const std::type_info* type = &typeid(*p);
    auto hash = [](const std::type_info* t) {
        return static_cast<size_t>(reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull;
    };
    size_t mask = cache.slots.size() - 1;
    size_t i = (hash(type) >> 32) & mask;
    while (cache.slots[i].first && cache.slots[i].first != type)
        i = (i + 1) & mask;
    bool castable;
    if (cache.slots[i].first) {
        castable = cache.slots[i].second;
    } else {
        castable = dynamic_cast<T*>(p) != nullptr;
        cache.slots[i] = {type, castable};
        if (++cache.used * 2 > cache.slots.size()) {  // keep it at most half full
            std::vector<std::pair<const std::type_info*, bool>> old = std::move(cache.slots);
            cache.slots.assign(old.size() * 2, {nullptr, false});
            mask = cache.slots.size() - 1;
            for (const auto& slot : old) {
                if (!slot.first) continue;
                size_t j = (hash(slot.first) >> 32) & mask;
                while (cache.slots[j].first)
                    j = (j + 1) & mask;
                cache.slots[j] = slot;
            }
        }
    }
    if (!castable) return nullptr;
    if constexpr (std::is_base_of_v<U, T>)
        return static_cast<T*>(p);
    else
        return dynamic_cast<T*>(p);
}

}  // namespace engine
