#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/BoxedValue.h"
#include "game/data/LevelRange.h"

namespace HyperCasualTemplate {

// The player's saved data. Nothing is held in memory: every read goes to the preference store
// and falls back to the key's built-in default, every write is flushed to disk before the call
// returns.
class Data {
public:
    // The saved values. A member's name is its preference-store key; the values are fixed.
    enum class DataType {
        Seed = 0,
        CurrentLevel = 1,
        IsSoundOn = 2,
        IsVibrationOn = 3,
        CurrentLanguage = 4,
        GdprAnalyticsSupport = 5,
        GdprAdvertising = 6,
        GdprCheckState = 7,
        Coin = 8,
        AtkLevel = 9,
        DefLevel = 10,
        MysteriousPercent = 11,
        SelectSkin = 12,
        HaveSkin = 13,
        SelectMat = 14,
    };
    static constexpr int kDataTypeCount = 15;

    // The skins the player owns, saved under HaveSkin as {"HaveSkin":["id",...]}.
    class SkinData {
    public:
        static constexpr const char* kDefaultMaterial = "MAT_01";

        // A new record owns the default material.
        SkinData() : HaveSkin{kDefaultMaterial} {}
        explicit SkinData(std::vector<std::string> ids) : HaveSkin(std::move(ids)) {}

        std::vector<std::string> HaveSkin;

        bool Has(std::string_view skinId) const;
        // Adds the id (an id already owned is added again), saves, and reports the unlock to
        // analytics.
        void UnlockSkin(const std::string& skinId);
        void Save() const;
        // Replaces the list with the saved one, as Data::Skin() reads it.
        void Load();

        // Compact JSON: {"HaveSkin":[...]}.
        std::string ToJson() const;
        // The list of a saved text; text that is not such a record gives an empty list and a
        // warning.
        static SkinData FromJson(std::string_view json);
    };

    // Reads a key by the type of its built-in default (bool from an int, any non-zero int is
    // true) and converts the result to T. Throws std::runtime_error "The type of the default is
    // an unsupported type." for a key without a default.
    template <class T>
    static T GetValue(DataType key) {
        return Read(key).As<T>();
    }
    // The boxed value of the key, of its default's type.
    static ThirdParty::BoxedValue Read(DataType key);
    // The same as the file holds it: a write whose save failed is not in it.
    static ThirdParty::BoxedValue ReadSaved(DataType key);

    // Writes by the value's type (bool as int 1/0, int/long as int, float/double as float,
    // string as string) and flushes. Throws std::runtime_error "The type of the value is an
    // unsupported type." for an empty value.
    static void SetValue(DataType key, const ThirdParty::BoxedValue& value);
    // Writes several values with one flush: they reach the disk together or not at all (a
    // purchase is its new level and its price). False, with an error line naming the file, when
    // the save failed; the values are then in play and go with the next save. Throws as
    // SetValue does, before anything is written.
    static bool SetValues(
        std::initializer_list<std::pair<DataType, ThirdParty::BoxedValue>> values);

    static std::string Seed() { return GetValue<std::string>(DataType::Seed); }
    static void SetSeed(const std::string& v) { SetValue(DataType::Seed, v); }
    // The level to play, 1-based, held within LevelRange both ways.
    static int CurrentLevel() { return LevelRange::Held(GetValue<int>(DataType::CurrentLevel)); }
    static void SetCurrentLevel(int v) { SetValue(DataType::CurrentLevel, LevelRange::Held(v)); }
    static bool IsSoundOn() { return GetValue<bool>(DataType::IsSoundOn); }
    static void SetIsSoundOn(bool v) { SetValue(DataType::IsSoundOn, v); }
    static bool IsVibrationOn() { return GetValue<bool>(DataType::IsVibrationOn); }
    static void SetIsVibrationOn(bool v) { SetValue(DataType::IsVibrationOn, v); }
    static bool GdprAnalyticsSupport() { return GetValue<bool>(DataType::GdprAnalyticsSupport); }
    static void SetGdprAnalyticsSupport(bool v) { SetValue(DataType::GdprAnalyticsSupport, v); }
    static bool GdprAdvertising() { return GetValue<bool>(DataType::GdprAdvertising); }
    static void SetGdprAdvertising(bool v) { SetValue(DataType::GdprAdvertising, v); }
    // 0 not read, 1 managing data settings, 2 agreed.
    static int GdprCheckState() { return GetValue<int>(DataType::GdprCheckState); }
    static void SetGdprCheckState(int v) { SetValue(DataType::GdprCheckState, v); }
    static int Coin() { return GetValue<int>(DataType::Coin); }
    static void SetCoin(int v) { SetValue(DataType::Coin, v); }
    static int AtkLevel() { return GetValue<int>(DataType::AtkLevel); }
    static void SetAtkLevel(int v) { SetValue(DataType::AtkLevel, v); }
    static int DefLevel() { return GetValue<int>(DataType::DefLevel); }
    static void SetDefLevel(int v) { SetValue(DataType::DefLevel, v); }
    static int MysteriousPercent() { return GetValue<int>(DataType::MysteriousPercent); }
    static void SetMysteriousPercent(int v) { SetValue(DataType::MysteriousPercent, v); }
    // Id of the worn hat, empty for none.
    static std::string SelectSkin() { return GetValue<std::string>(DataType::SelectSkin); }
    static void SetSelectSkin(const std::string& v) { SetValue(DataType::SelectSkin, v); }
    // Id of the worn body material.
    static std::string SelectMat() { return GetValue<std::string>(DataType::SelectMat); }
    static void SetSelectMat(const std::string& v) { SetValue(DataType::SelectMat, v); }
    // The owned skins; the default material is always among them (added to the returned record
    // when the saved list lacks it, without writing it back).
    static SkinData Skin();
    static void SetSkin(const SkinData& skin);
};

// The member name of a saved value ("CurrentLevel"), which is also its preference-store key; a
// value outside the enumeration gives its number as text.
std::string ToString(Data::DataType key);

}  // namespace HyperCasualTemplate
