#pragma once

#include <memory>
#include <vector>

namespace GameLib {

// Safe list access.
struct TryGetValueForList {
    // True for a missing list or an index outside 0 .. count - 1.
    template <class T>
    static bool IsIndexOutOfRange(const std::vector<T>* list, int index) {
        return !list || index < 0 || index >= static_cast<int>(list->size());
    }
    template <class T>
    static bool IsIndexOutOfRange(const std::vector<T>& list, int index) {
        return IsIndexOutOfRange(&list, index);
    }
    // Also true for a null entry.
    template <class T>
    static bool IsIndexOutOfRangeOrNull(const std::vector<T>* list, int index) {
        if (IsIndexOutOfRange(list, index)) return true;
        if constexpr (requires(const T& v) { v == nullptr; })
            return (*list)[index] == nullptr;
        else
            return false;
    }
    template <class T>
    static bool IsIndexOutOfRangeOrNull(const std::vector<T>& list, int index) {
        return IsIndexOutOfRangeOrNull(&list, index);
    }
    // False, and `value` untouched, when out of range; else true and the entry.
    template <class T>
    static bool TryGetValue(const std::vector<T>* list, int index, T& value) {
        if (IsIndexOutOfRange(list, index)) return false;
        value = (*list)[index];
        return true;
    }
    template <class T>
    static bool TryGetValue(const std::vector<T>& list, int index, T& value) {
        return TryGetValue(&list, index, value);
    }
};

}  // namespace GameLib
