/*
 * Applies the pairs in order and stops at the first one refused; pairs before it stay set.
 */
#include "app/SettingOverrides.h"

#include "game/data/ConfigData.h"

namespace tavrik {

bool ApplySettingOverrides(const std::vector<std::pair<std::string, std::string>>& sets,
                           std::string* error) {
    for (const auto& [key, value] : sets) {
        auto config = ThirdParty::ConfigFromName(key);
        if (!config) {
            if (error) *error = "--set " + key + "=" + value + ": no setting is called " + key;
            return false;
        }
        std::string why;
        // The value is handed over as text, and SetRunOverride decides whether it fits, giving the
        // reason in why.
        if (!ThirdParty::ConfigData::SetRunOverride(*config, ThirdParty::BoxedValue(value), &why)) {
            if (error) *error = "--set " + key + "=" + value + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace tavrik
