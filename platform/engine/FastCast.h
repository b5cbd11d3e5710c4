#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// Answers remembered per dynamic type (whether a cast succeeds, or a few such bits): open
// addressing over type_info addresses (the same address is always the same type), kept at most
// half full. Plain data with
// no constructor to run, so a lookup needs no guard of its own; the table is made on the first
// answer and lives as long as the program.
struct CastMemo {
    struct Slot {
        const std::type_info* type;
        unsigned char answer;
    };
    Slot* slots = nullptr;
    size_t mask = 0;
    size_t used = 0;

    static size_t Home(const std::type_info* t, size_t mask) {
        return (static_cast<size_t>(reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull >>
                32) &
               mask;
    }
    // The remembered answer for this type, or null when there is none yet.
    const Slot* Find(const std::type_info* t) const {
        if (!slots) return nullptr;
        for (size_t i = Home(t, mask);; i = (i + 1) & mask) {
            if (slots[i].type == t) return &slots[i];
            if (!slots[i].type) return nullptr;
        }
    }
    void Remember(const std::type_info* t, unsigned char answer) {
        if ((used + 1) * 2 > mask + 1 || !slots) {
            const size_t size = slots ? (mask + 1) * 2 : 64;
            Slot* grown = new Slot[size]();
            for (size_t i = 0; slots && i <= mask; ++i)
                if (slots[i].type) Place(grown, size - 1, slots[i]);
            delete[] slots;
            slots = grown;
            mask = size - 1;
        }
        Place(slots, mask, {t, answer});
        ++used;
    }
    // The answer for this type, worked out by `work` the first time and remembered. On any
    // thread but `owner`'s (the one whose table it is) it is worked out every time.
    template <class F>
    unsigned char Answer(const void* owner, const std::type_info* t, F&& work) {
        if (__builtin_thread_pointer() != owner) return work();
        if (const Slot* known = Find(t)) return known->answer;
        const unsigned char answer = work();
        Remember(t, answer);
        return answer;
    }

private:
    static void Place(Slot* table, size_t mask, Slot s) {
        size_t i = Home(s.type, mask);
        while (table[i].type)
            i = (i + 1) & mask;
        table[i] = s;
    }
};

}  // namespace detail

// dynamic_cast<T*>(p), remembering per dynamic type whether the cast succeeds. A failed
// dynamic_cast walks the type's whole class tree comparing type names, and component lookups
// run it on every component of an object, many times a frame; after the first time per type
// this is a pointer hash. Downcasts that succeed become a static_cast.
template <class T, class U>
T* FastCast(U* p) {
    static_assert(std::is_polymorphic_v<U>, "FastCast needs a polymorphic source type");
    if (!p) return nullptr;
    // One table per target type, kept by the first thread that casts to it (the game's); any
    // other thread casts the plain way. (Not thread_local: thread-local storage in the window
    // module, which is loaded at run time, trips the leak checker of the sanitizer builds. The
    // thread pointer is a register read where asking for the thread's id is a library call.)
    static detail::CastMemo memo;
    static const void* const owner = __builtin_thread_pointer();
    if (__builtin_thread_pointer() != owner) return dynamic_cast<T*>(p);
    const std::type_info* type = &typeid(*p);
    bool castable;
    if (const detail::CastMemo::Slot* known = memo.Find(type)) {
        castable = known->answer != 0;
    } else {
        castable = dynamic_cast<T*>(p) != nullptr;
        memo.Remember(type, castable ? 1 : 0);
    }
    if (!castable) return nullptr;
    if constexpr (std::is_base_of_v<U, T>)
        return static_cast<T*>(p);
    else
        return dynamic_cast<T*>(p);
}

}  // namespace engine
