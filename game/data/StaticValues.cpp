#include "game/data/StaticValues.h"

#include <optional>
#include <string>

#include "game/data/Data.h"
#include "platform/prefs/PreferenceStore.h"

namespace HyperCasualTemplate {

namespace {
std::function<int()>& DeviceLanguage() {
    static std::function<int()> source;
    return source;
}

// The play counts are read and written at every level's start and end: the record of the text
// read or written last is kept, and any other text in the store is read afresh (unreadable
// text warns every time).
struct KnownPlayData {
    std::string json;
    ::HyperCasualTemplate::PlayData data;
};

KnownPlayData& Known() {
    static KnownPlayData known;
    return known;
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
    if (json.empty()) return {};
    KnownPlayData& known = Known();
    if (json == known.json) return known.data;
    std::optional<::HyperCasualTemplate::PlayData> data =
        ::HyperCasualTemplate::PlayData::TryFromJson(json);
    if (!data) return ::HyperCasualTemplate::PlayData::FromJson(json);
    known = {std::move(json), *data};
    return std::move(*data);
}

void StaticValues::SetPlayData(const ::HyperCasualTemplate::PlayData& data) {
    std::string json = data.ToJson();
    prefs::PlayerPrefs::SetString(kPlayDataKey, json);
    Known() = {std::move(json), data};
    prefs::PlayerPrefs::Save();
}

}  // namespace HyperCasualTemplate
