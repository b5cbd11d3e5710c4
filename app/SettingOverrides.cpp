#include "app/SettingOverrides.h"

#include "game/data/ConfigData.h"

namespace tavrik {

bool ApplySettingOverrides(const std::vector<std::pair<std::string, std::string>>& sets,
                           std::string* error) {
    using ThirdParty::ConfigData;
    for (const auto& [key, value] : sets) {
        std::string why;
        auto config = ThirdParty::ConfigFromName(key);
        if (!config)
            why = "no setting is called " + key;
        else
            ConfigData::SetRunOverride(*config, ThirdParty::BoxedValue(value), &why);
        if (!why.empty()) {
            // all or nothing: the run does not go on with half of what was asked
            ConfigData::ClearRunOverrides();
            if (error) *error = "--set " + key + "=" + value + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace tavrik
