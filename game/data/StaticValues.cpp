/*
 * Reads and writes the process-wide language code and play counts, both kept in stores elsewhere;
 * the source of the device language is held here.
 */
#include "game/data/StaticValues.h"

#include "game/data/Data.h"
#include "platform/prefs/PreferenceStore.h"

namespace HyperCasualTemplate {

namespace {
// A function-local static is built on first use, so a source can be set even during static
// initialisation.
std::function<int()>& DeviceLanguage() {
    static std::function<int()> source;
    return source;
}
}  // namespace

int StaticValues::CurrentLanguage() {
    int code = Data::GetValue<int>(Data::DataType::CurrentLanguage);
    if (code != kDeviceLanguage) return code;
    auto& source = DeviceLanguage();
    // Calling an empty std::function would throw, hence the test.
    return source ? source() : kEnglish;
}

void StaticValues::SetCurrentLanguage(int code) {
    Data::SetValue(Data::DataType::CurrentLanguage, code);
}

void StaticValues::SetDeviceLanguageSource(std::function<int()> source) {
    DeviceLanguage() = std::move(source);
}

::HyperCasualTemplate::PlayData StaticValues::PlayData() {
    std::string json = prefs::PlayerPrefs::GetString(kPlayDataKey);
    // Returning here keeps a first run from logging the unreadable-record warning.
    if (json.empty()) return {};
    return ::HyperCasualTemplate::PlayData::FromJson(json);
}

void StaticValues::SetPlayData(const ::HyperCasualTemplate::PlayData& data) {
    prefs::PlayerPrefs::SetString(kPlayDataKey, data.ToJson());
    prefs::PlayerPrefs::Save();
}

}  // namespace HyperCasualTemplate
