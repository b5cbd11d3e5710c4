/*
 * Tells where a setting's current value comes from and formats it for display. Of goes by
 * precedence: a run override, then the store's entry, where the mode decides whether the remote
 * value or the saved preference counts. ValueText chooses the format by the type of the key's
 * declared default, not by the type of the boxed value.
 */
#include "game/debug/ConfigValueSource.h"

#include <charconv>

#include "game/data/ConfigData.h"
#include "game/data/DefaultValueAttribute.h"
#include "platform/prefs/PreferenceStore.h"

namespace TavrikBattle {

using ThirdParty::BoxedValue;
using ThirdParty::Config;
using ThirdParty::ConfigData;

ConfigValueSource::Source ConfigValueSource::Of(Config key) {
    // Checked before the store is fetched, so an override is reported even while no store exists.
    if (ConfigData::RunOverride(key)) return Source::RunOverride;
    const ConfigData* store = ConfigData::Instance();
    if (!store) return Source::Default;
    auto entry = store->Store().find(key);
    if (entry == store->Store().end()) return Source::Default;
    if (store->CurrentMode() == ConfigData::ConfigMode::Remote)
        return entry->second.remoteValue.HasValue() ? Source::Remote : Source::Default;
    // Only the presence of the key counts: a saved value equal to the default is still Local.
    return prefs::PlayerPrefs::Store().HasKey(entry->second.name) ? Source::Local : Source::Default;
}

const char* ConfigValueSource::ToString(Source source) {
    switch (source) {
        case Source::Default:
            return "default";
        case Source::Local:
            return "local";
        case Source::Remote:
            return "remote";
        case Source::RunOverride:
            return "run override";
    }
    return "default";
}

std::string ConfigValueSource::ValueText(Config key, const BoxedValue& value) {
    switch (ThirdParty::DefaultValueAttribute::GetDefaultValue(key).GetType()) {
        case BoxedValue::Type::Bool:
            return value.As<bool>() ? "True" : "False";
        case BoxedValue::Type::Int:
        case BoxedValue::Type::Long:
            return std::to_string(value.As<int64_t>());
        case BoxedValue::Type::Float:
        case BoxedValue::Type::Double: {
            // a float setting shows as the float it is read as, in its shortest form
            char text[32];
            // The float overload writes the fewest digits that read back as the same float;
            // widened to a double first, 0.2f would come out as 0.20000000298023224.
            auto [end, ec] = std::to_chars(text, text + sizeof(text), value.As<float>());
            return ec == std::errc() ? std::string(text, end) : value.As<std::string>();
        }
        case BoxedValue::Type::String:
        case BoxedValue::Type::None:
            break;
    }
    return value.As<std::string>();
}

}  // namespace TavrikBattle
