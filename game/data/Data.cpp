/*
 * Reads and writes the player's saved values through the shared preference store, with the key's
 * name as the link between the two directions. Reading takes its type from the key's built-in
 * default, while writing takes it from the value handed in. The owned skins travel the same path
 * as one JSON text, which SkinData builds and parses.
 */
#include "game/data/Data.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "game/data/DefaultValueAttribute.h"
#include "game/data/PreferenceEncoding.h"
#include "game/services/SendEvent.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace HyperCasualTemplate {

using ThirdParty::BoxedValue;
using ThirdParty::DefaultValueAttribute;
using ThirdParty::PreferenceEncoding;

namespace {
// Indexed by the number of the DataType member, so the order must follow the enumeration. These
// strings are also the stored keys: changing one makes the value saved under the old name
// unreachable.
constexpr std::array<const char*, Data::kDataTypeCount> kNames = {
    "Seed",
    "CurrentLevel",
    "IsSoundOn",
    "IsVibrationOn",
    "CurrentLanguage",
    "GdprAnalyticsSupport",
    "GdprAdvertising",
    "GdprCheckState",
    "Coin",
    "AtkLevel",
    "DefLevel",
    "MysteriousPercent",
    "SelectSkin",
    "HaveSkin",
    "SelectMat",
};
constexpr const char* kSkinAchievement = "skin_open";
}  // namespace

std::string ToString(Data::DataType key) {
    int i = static_cast<int>(key);
    if (i < 0 || i >= Data::kDataTypeCount) return std::to_string(i);
    return kNames[i];
}

namespace {
BoxedValue ReadAs(Data::DataType key, PreferenceEncoding::View view) {
    auto value =
        PreferenceEncoding::Read(ToString(key), DefaultValueAttribute::GetDefaultValue(key), view);
    if (!value) throw std::runtime_error("The type of the default is an unsupported type.");
    return *value;
}
constexpr const char* kUnsupportedValue = "The type of the value is an unsupported type.";
}  // namespace

BoxedValue Data::Read(DataType key) {
    return ReadAs(key, PreferenceEncoding::View::Current);
}

BoxedValue Data::ReadSaved(DataType key) {
    return ReadAs(key, PreferenceEncoding::View::Saved);
}

void Data::SetValue(DataType key, const BoxedValue& value) {
    // The value's own type picks the encoding, so callers must pass the type of the key's default,
    // which is what Read looks for.
    if (!PreferenceEncoding::Write(ToString(key), value.GetType(), value))
        throw std::runtime_error(kUnsupportedValue);
    prefs::PlayerPrefs::Save();
}

bool Data::SetValues(std::initializer_list<std::pair<DataType, BoxedValue>> values) {
    // A full pass before the first write, so an empty second value cannot leave the first one
    // already changed.
    for (const auto& [key, value] : values)
        if (!value.HasValue()) throw std::runtime_error(kUnsupportedValue);
    // SetValue asks for a save on each pass; the open batch holds these back until Commit.
    prefs::PreferenceStore::Batch batch(prefs::PlayerPrefs::Store());
    for (const auto& [key, value] : values)
        SetValue(key, value);
    return batch.Commit();
}

Data::SkinData Data::Skin() {
    SkinData skin = SkinData::FromJson(GetValue<std::string>(DataType::HaveSkin));
    // A saved list of ["A"] comes back as ["A", "MAT_01"]. The addition reaches the store once a
    // caller saves this record.
    if (!skin.Has(SkinData::kDefaultMaterial))
        skin.HaveSkin.emplace_back(SkinData::kDefaultMaterial);
    return skin;
}

void Data::SetSkin(const SkinData& skin) {
    SetValue(DataType::HaveSkin, skin.ToJson());
}

// --- SkinData ---------------------------------------------------------------------------------

bool Data::SkinData::Has(std::string_view skinId) const {
    return std::find(HaveSkin.begin(), HaveSkin.end(), skinId) != HaveSkin.end();
}

void Data::SkinData::UnlockSkin(const std::string& skinId) {
    // Save writes this record's whole list over the stored one, so the record should be freshly
    // read before an unlock.
    HaveSkin.push_back(skinId);
    Save();
    ThirdParty::SendEvent::UnlockAchievement(kSkinAchievement);
}

void Data::SkinData::Save() const {
    Data::SetSkin(*this);
}

void Data::SkinData::Load() {
    HaveSkin = Data::Skin().HaveSkin;
}

std::string Data::SkinData::ToJson() const {
    engine::Json j = engine::Json::object();
    j["HaveSkin"] = HaveSkin;
    return engine::JsonCompact(j);
}

Data::SkinData Data::SkinData::FromJson(std::string_view json) {
    SkinData skin(std::vector<std::string>{});
    // With exceptions switched off, malformed text gives a discarded value that is not an object,
    // and so ends in the warning below.
    engine::Json j = engine::Json::parse(json, nullptr, false);
    const engine::Json* list = nullptr;
    if (j.is_object()) {
        auto it = j.find("HaveSkin");
        if (it != j.end() && it->is_array()) list = &*it;
    }
    if (!list) {
        engine::Log::Warning("Saved skins are not readable, starting from none: " +
                             std::string(json));
        return skin;
    }
    for (const auto& id : *list)
        if (id.is_string()) skin.HaveSkin.push_back(id.get<std::string>());
    return skin;
}

}  // namespace HyperCasualTemplate
