/*
 * Maps typed boxed values onto the int, float and string entries of the preference store and back.
 * Read picks the kind of entry from the type of the fallback, Write from the type it is given, so
 * the reader and the writer of one key have to agree on that kind. Both go through the one
 * PlayerPrefs store, and Write leaves the flush to its caller.
 */
#include "game/data/PreferenceEncoding.h"

#include "platform/prefs/PreferenceStore.h"

namespace ThirdParty {

using prefs::PlayerPrefs;
using Type = BoxedValue::Type;

std::optional<BoxedValue> PreferenceEncoding::Read(std::string_view key, const BoxedValue& fallback,
                                                   View view) {
    const prefs::PreferenceStore& store = PlayerPrefs::Store();
    switch (fallback.GetType()) {
        case Type::Bool:
            return BoxedValue(store.GetInt(key, fallback.As<bool>() ? 1 : 0, view) != 0);
        case Type::Int:
            return BoxedValue(store.GetInt(key, fallback.As<int>(), view));
        case Type::Long:
            return BoxedValue(static_cast<int64_t>(
                store.GetInt(key, static_cast<int>(fallback.As<int64_t>()), view)));
        case Type::Float:
            return BoxedValue(store.GetFloat(key, fallback.As<float>(), view));
        case Type::Double:
            // The store's precision is that of a float, and the fallback passes through it too: a
            // double default of 0.1 comes back as about 0.100000001, even when the key is missing.
            return BoxedValue(static_cast<double>(store.GetFloat(key, fallback.As<float>(), view)));
        case Type::String:
            return BoxedValue(store.GetString(key, fallback.As<std::string>(), view));
        case Type::None:
            break;
    }
    // Reached only for an empty fallback, which names no type to read as.
    return std::nullopt;
}

bool PreferenceEncoding::Write(std::string_view key, Type type, const BoxedValue& value) {
    switch (type) {
        case Type::Bool:
            PlayerPrefs::SetInt(key, value.As<bool>() ? 1 : 0);
            return true;
        case Type::Int:
            PlayerPrefs::SetInt(key, value.As<int>());
            return true;
        // only 32 bits are kept, as for every int in the store
        case Type::Long:
            PlayerPrefs::SetInt(key, static_cast<int>(value.As<int64_t>()));
            return true;
        case Type::Float:
        case Type::Double:
            PlayerPrefs::SetFloat(key, value.As<float>());
            return true;
        case Type::String:
            PlayerPrefs::SetString(key, value.As<std::string>());
            return true;
        case Type::None:
            break;
    }
    return false;
}

}  // namespace ThirdParty
