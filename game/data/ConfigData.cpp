/*
 * Builds a table with one entry per setting from its built-in default and its saved preference,
 * then answers reads in layers: a run override first, then the local or remote value by mode, with
 * the default behind them. Saved, set, override and remote values pass through Accept, which
 * converts them to the default's type and checks them against the setting's rule before they are
 * kept. The static calls share one live store, set by Awake and dropped when it is destroyed;
 * without it, reads give defaults and local or remote writes do nothing. Run overrides live
 * outside the store, so they can be given before Awake.
 */
#include "game/data/ConfigData.h"

#include <stdexcept>

#include "game/data/ConfigValueRule.h"
#include "game/data/DefaultValueAttribute.h"
#include "game/data/PreferenceEncoding.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace ThirdParty {

namespace {

using Type = BoxedValue::Type;

// Not owned. The first Awake sets it, and only the end of that same store clears it.
ConfigData* s_instance = nullptr;

constexpr const char* kUnsupportedDefault = "The type of the default value is an unsupported type.";
constexpr const char* kUnsupportedValue = "The type of the value is an unsupported type.";
// Longer texts (the per-level lists, the enemy behaviour document) are cut in the start-up log.
constexpr size_t kLoggedTextMax = 120;

std::string LoggedValue(const BoxedValue& v) {
    if (v.GetType() != Type::String) return v.ToDisplayString();
    const std::string& text = std::get<std::string>(v.Value());
    // A text of 300 characters is logged as its first 120, an ellipsis and "(300 characters)"; one
    // of exactly 120 is logged whole.
    if (text.size() <= kLoggedTextMax) return v.ToDisplayString();
    return "\"" + text.substr(0, kLoggedTextMax) + "...\" (" + std::to_string(text.size()) +
           " characters)";
}

// `value` as a value of `type`.
BoxedValue ConvertTo(Type type, const BoxedValue& value) {
    switch (type) {
        case Type::Bool:
            return value.As<bool>();
        case Type::Int:
            return value.As<int>();
        case Type::Long:
            return value.As<int64_t>();
        case Type::Float:
            return value.As<float>();
        case Type::Double:
            return value.As<double>();
        case Type::String:
            return value.As<std::string>();
        case Type::None:
            break;
    }
    // Reached for None. It differs in type from the std::invalid_argument of a failed conversion,
    // so Accept does not take a setting without a default for a bad value.
    throw std::runtime_error(kUnsupportedDefault);
}

std::string NotOfType(Type type) {
    return type == Type::Int ? "is not an int value"
                             : std::string("is not a ") + BoxedValue::TypeName(type) + " value";
}

// Values given for this run only, by key: set before the store is built (the simulator's
// --set) or while it runs, and forgotten with the live store.
std::map<Config, BoxedValue>& RunOverrides() {
    // Created on first use, so an override can be set before any store exists, whatever the order
    // in which static objects are built.
    static std::map<Config, BoxedValue> overrides;
    return overrides;
}

}  // namespace

// --- one entry ----------------------------------------------------------------------------------

void ConfigData::Data::LoadLocalValue() {
    auto value = PreferenceEncoding::Read(name, defaultValue);
    if (!value) throw std::runtime_error(kUnsupportedDefault);
    std::string why;
    // A saved value is judged again at each load, because the preferences may hold one that the
    // setting's present type or rule refuses.
    if (Accept(config, *value, &why)) {
        localValue = std::move(*value);
        return;
    }
    engine::Log::Warning("Setting " + name + ": saved value " + value->ToDisplayString() + " " +
                         why + "; the default " + defaultValue.ToDisplayString() + " is used");
    // Only the copy in memory falls back to the default; nothing is written to the preferences
    // here.
    localValue = defaultValue;
}

bool ConfigData::Data::SetLocalValue(const BoxedValue& value) {
    Type type = defaultValue.GetType();
    if (type == Type::None) throw std::runtime_error(kUnsupportedDefault);
    if (!value.HasValue()) throw std::runtime_error(kUnsupportedValue);
    std::string why;
    // The old value is replaced only once the new one is accepted, so a refusal leaves both memory
    // and preferences as they were.
    auto typed = Accept(config, value, &why);
    if (!typed) {
        engine::Log::Warning("Setting " + name + ": " + value.ToDisplayString() + " " + why +
                             "; it stays " + LoggedValue(localValue));
        return false;
    }
    localValue = std::move(*typed);
    // Written in the default's type, the same one LoadLocalValue reads with, so the value comes
    // back as it was stored.
    PreferenceEncoding::Write(name, type, localValue);
    prefs::PlayerPrefs::Save();
    return true;
}

// --- the component ------------------------------------------------------------------------------

namespace {

// The run's overrides go with the live store: the next store (a test's, say) starts clean.
void ForgetLiveStore(const ConfigData* store) {
    // A surplus store that goes away must not take the live one's pointer and overrides with it.
    // OnDestroy and the destructor both come here; the second call no longer matches, so overrides
    // set in between for the next store survive.
    if (s_instance != store) return;
    s_instance = nullptr;
    RunOverrides().clear();
}

}  // namespace

ConfigData::~ConfigData() {
    ForgetLiveStore(this);
}

ConfigData* ConfigData::Instance() {
    return s_instance;
}

void ConfigData::Awake() {
    // A second store still fills its own table below, but the static calls go on using the first
    // one's.
    if (s_instance && s_instance != this)
        engine::Log::Warning("A second ConfigData was created; the first one stays in use.");
    else
        s_instance = this;
    // The remote-configuration controller registers itself here once it exists.

    for (Config config : GetConfigs()) {
        Data entry;
        entry.config = config;
        entry.defaultValue = DefaultValueAttribute::GetDefaultValue(config);
        // A member of Config without a default stops the start-up here, as its type would be
        // unknown to every later conversion.
        if (!entry.defaultValue.HasValue()) throw std::runtime_error(kUnsupportedDefault);
        entry.name = ToString(config);
        entry.displayName = DefaultValueAttribute::GetDisplayName(config);
        if (entry.displayName.empty()) entry.displayName = entry.name;
        // Needs config, defaultValue and name filled in first: the preference is looked up by
        // name, read in the default's type and checked by config.
        entry.LoadLocalValue();
        // A run override answers every read, so the line names the value in use.
        auto o = RunOverrides().find(config);
        if (o == RunOverrides().end())
            engine::Log::Info("Config " + entry.name + " loaded: " + LoggedValue(entry.localValue));
        else
            engine::Log::Info("Config " + entry.name + " loaded: " + LoggedValue(o->second) +
                              " (run override of " + LoggedValue(entry.localValue) + ")");
        store_.insert_or_assign(config, std::move(entry));
    }
}

void ConfigData::OnDestroy() {
    ForgetLiveStore(this);
}

const ConfigData::Data* ConfigData::Find(Config key) const {
    auto it = store_.find(key);
    return it == store_.end() ? nullptr : &it->second;
}

ConfigData::Data* ConfigData::Find(Config key) {
    auto it = store_.find(key);
    return it == store_.end() ? nullptr : &it->second;
}

BoxedValue ConfigData::GetBoxedValue(Config key, std::optional<ConfigMode> mode) {
    ConfigData* self = Instance();
    // A read before Awake or after the store's end gets the built-in default instead of failing.
    if (!self) {
        engine::Log::Warning("Config Data not initialized.");
        return DefaultValueAttribute::GetDefaultValue(key);
    }
    const Data* entry = self->Find(key);
    if (!entry) {
        engine::Log::Warning("Config Data<" + ToString(key) + "> not initialized.");
        return DefaultValueAttribute::GetDefaultValue(key);
    }
    if (!RunOverrides().empty()) {
        // An override wins over the mode, even one the caller passed explicitly.
        auto o = RunOverrides().find(key);
        if (o != RunOverrides().end()) return o->second;
    }
    switch (mode.value_or(self->mode_)) {
        case ConfigMode::Local:
            return entry->localValue;
        // Before any remote value arrived (a debug switch to Remote ahead of a fetch), the
        // built-in default answers, as remote configuration itself would.
        case ConfigMode::Remote:
            return entry->remoteValue.HasValue() ? entry->remoteValue : entry->defaultValue;
    }
    // Reached when the mode is neither of the two above.
    return entry->defaultValue;
}

std::optional<BoxedValue> ConfigData::Accept(Config key, const BoxedValue& value,
                                             std::string* why) {
    const Type type = DefaultValueAttribute::GetDefaultValue(key).GetType();
    if (type == Type::None) throw std::runtime_error(kUnsupportedDefault);
    BoxedValue typed;
    try {
        typed = ConvertTo(type, value);
    } catch (const std::invalid_argument&) {
        if (why) *why = NotOfType(type);
        return std::nullopt;
    }
    std::string broken;
    switch (type) {
        case Type::Int:
        case Type::Long:
            // The rule sees the converted number, so 2.5 given to an int setting is judged as 2.
            // The last argument tells decimal settings from whole ones.
            broken = ConfigValueRule::Check(key, typed.As<double>(), false);
            break;
        case Type::Float:
        case Type::Double:
            broken = ConfigValueRule::Check(key, typed.As<double>(), true);
            break;
        // Bools and texts have no rule to meet; the conversion is their only test.
        default:
            break;
    }
    if (!broken.empty()) {
        if (why) *why = broken;
        return std::nullopt;
    }
    return typed;
}

bool ConfigData::SetRunOverride(Config key, const BoxedValue& value, std::string* error) {
    // Tested before Accept, which throws for a key without a default. Neither step needs a live
    // store.
    if (!DefaultValueAttribute::GetDefaultValue(key).HasValue()) {
        if (error) *error = "no setting has the number " + ToString(key);
        return false;
    }
    std::string why;
    auto typed = Accept(key, value, &why);
    if (!typed) {
        if (error) *error = ToString(key) + ": " + value.ToDisplayString() + " " + why;
        return false;
    }
    // Kept already converted, so reads return it as it is. A later override of the same key
    // replaces it, and the preferences are not touched.
    RunOverrides()[key] = std::move(*typed);
    return true;
}

void ConfigData::ClearRunOverrides() {
    RunOverrides().clear();
}

std::optional<BoxedValue> ConfigData::RunOverride(Config key) {
    auto o = RunOverrides().find(key);
    if (o == RunOverrides().end()) return std::nullopt;
    return o->second;
}

ConfigData::ConfigMode ConfigData::Mode() {
    ConfigData* self = Instance();
    return self ? self->mode_ : ConfigMode::Local;
}

void ConfigData::SetMode(ConfigMode mode) {
    ConfigData* self = Instance();
    if (!self) return;
    // Set before the notice goes out, so a listener that reads a setting at once gets it by the
    // new mode. Setting the same mode again also notifies.
    self->mode_ = mode;
    ChangeConfigMode().OnNext(mode);
}

void ConfigData::SetRemoteValue(Config key, const RemoteConfigValue& remote) {
    ConfigData* self = Instance();
    if (!self) return;
    Data* entry = self->Find(key);
    if (!entry) return;
    const Type type = entry->defaultValue.GetType();
    // Stays empty when a numeric setting receives text that is not a number.
    std::optional<BoxedValue> reading;
    switch (type) {
        case Type::Bool:
            reading = remote.BooleanValue();
            break;
        case Type::Int:
        case Type::Long:
            // Read as 64-bit even for an int setting, so that 3000000000 reaches Accept whole and
            // is refused there as out of range.
            if (auto n = remote.TryLongValue()) reading = *n;
            break;
        case Type::Float:
        case Type::Double:
            if (auto d = remote.TryDoubleValue()) reading = *d;
            break;
        case Type::String:
            reading = remote.StringValue();
            break;
        case Type::None:
            return;
    }
    // Stands when there was no reading at all; Accept overwrites it when it refuses a number that
    // was read.
    std::string why = "is not a number";
    auto typed = reading ? Accept(key, *reading, &why) : std::nullopt;
    if (!typed) {
        // The value left in force on the remote side: the last accepted one, or the default if
        // none has been accepted.
        const BoxedValue& kept =
            entry->remoteValue.HasValue() ? entry->remoteValue : entry->defaultValue;
        engine::Log::Warning("Setting " + entry->name + ": remote value \"" + remote.StringValue() +
                             "\" " + why + "; it stays " + LoggedValue(kept));
        return;
    }
    // a decimal key keeps the remote double, as the remote service reads it
    entry->remoteValue = type == Type::Float || type == Type::Double ? *reading : *typed;
}

void ConfigData::SetLocalValue(Config key, const BoxedValue& value) {
    ConfigData* self = Instance();
    if (!self) return;
    Data* entry = self->Find(key);
    if (!entry) return;
    // Listeners hear of a change only after it has been accepted and saved; a refused value tells
    // them nothing.
    if (entry->SetLocalValue(value)) UpdateConfig().OnNext(key);
}

void ConfigData::ReloadPreferences() {
    ConfigData* self = Instance();
    if (!self) return;
    // Refreshes the local values in place: remote values, the mode and the overrides stay, and
    // UpdateConfig does not fire.
    for (auto& [key, entry] : self->store_)
        entry.LoadLocalValue();
}

void ConfigData::CopyRemoteToLocal() {
    ConfigData* self = Instance();
    if (!self) return;
    for (auto& [key, entry] : self->store_) {
        const DefaultValueAttribute* meta = DefaultValueAttribute::Find(key);
        // Setting a local value throws for a key without a default, so such a key is passed over.
        if (!meta || !meta->defaultValue.HasValue()) continue;
        BoxedValue remote = GetBoxedValue(key, ConfigMode::Remote);
        switch (meta->defaultValue.GetType()) {
            case Type::Bool:
                entry.SetLocalValue(remote.As<bool>());
                break;
            case Type::Float:
            case Type::Double:
                entry.SetLocalValue(remote.As<float>());
                // A remote decimal is held as a double; it is narrowed to float here before it
                // becomes the local value.
                break;
            case Type::Int:
                entry.SetLocalValue(remote.As<int>());
                break;
            case Type::Long:
                entry.SetLocalValue(remote.As<int64_t>());
                break;
            case Type::String:
                entry.SetLocalValue(remote.As<std::string>());
                break;
            case Type::None:
                break;
        }
    }
}

// Reads the built-in table and not the live store, so it works before Awake and ignores saved
// values and overrides.
std::map<std::string, BoxedValue> ConfigData::GetDefaults() {
    std::map<std::string, BoxedValue> out;
    for (Config c : GetConfigs())
        out.emplace(ToString(c), DefaultValueAttribute::GetDefaultValue(c));
    return out;
}

std::vector<std::string> ConfigData::GetConfigKeys() {
    std::vector<std::string> out;
    out.reserve(kConfigCount);
    // The keys come in the order of their numbers, whereas the map of GetDefaults sorts by name.
    for (Config c : GetConfigs())
        out.push_back(ToString(c));
    return out;
}

std::vector<Config> ConfigData::GetConfigs() {
    std::vector<Config> out;
    out.reserve(kConfigCount);
    // Relies on the members being numbered from 0 to kConfigCount - 1 without gaps. A member added
    // without raising the count would be missing from the store, the defaults and the key list.
    for (int i = 0; i < kConfigCount; ++i)
        out.push_back(static_cast<Config>(i));
    return out;
}

rx::Subject<ConfigData::ConfigMode>& ConfigData::ChangeConfigMode() {
    // Belongs to no store, so a listener can subscribe before Awake and stays subscribed when one
    // store follows another.
    static rx::Subject<ConfigMode> subject;
    return subject;
}

rx::Subject<Config>& ConfigData::UpdateConfig() {
    // Outlives the stores in the same way. It carries just the key; a listener reads the value
    // itself, and may find an override or a remote value there instead of the local one just set.
    static rx::Subject<Config> subject;
    return subject;
}

}  // namespace ThirdParty
