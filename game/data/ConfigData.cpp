#include "game/data/ConfigData.h"

#include <stdexcept>

#include "game/data/DefaultValueAttribute.h"
#include "game/data/PreferenceEncoding.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace ThirdParty {

namespace {

using Type = BoxedValue::Type;

ConfigData* s_instance = nullptr;

constexpr const char* kUnsupportedDefault = "The type of the default value is an unsupported type.";
constexpr const char* kUnsupportedValue = "The type of the value is an unsupported type.";
// Longer texts (the per-level lists, the enemy behaviour document) are cut in the start-up log.
constexpr size_t kLoggedTextMax = 120;

std::string LoggedValue(const BoxedValue& v) {
    if (v.GetType() != Type::String) return v.ToDisplayString();
    const std::string& text = std::get<std::string>(v.Value());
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
    throw std::runtime_error(kUnsupportedDefault);
}

}  // namespace

// --- one entry ----------------------------------------------------------------------------------

void ConfigData::Data::LoadLocalValue() {
    auto value = PreferenceEncoding::Read(name, defaultValue);
    if (!value) throw std::runtime_error(kUnsupportedDefault);
    localValue = std::move(*value);
}

void ConfigData::Data::SetLocalValue(const BoxedValue& value) {
    Type type = defaultValue.GetType();
    if (type == Type::None) throw std::runtime_error(kUnsupportedDefault);
    if (!value.HasValue()) throw std::runtime_error(kUnsupportedValue);
    localValue = ConvertTo(type, value);
    PreferenceEncoding::Write(name, type, localValue);
    prefs::PlayerPrefs::Save();
}

// --- the component ------------------------------------------------------------------------------

ConfigData::~ConfigData() {
    if (s_instance == this) s_instance = nullptr;
}

ConfigData* ConfigData::Instance() {
    return s_instance;
}

void ConfigData::Awake() {
    if (s_instance && s_instance != this)
        engine::Log::Warning("A second ConfigData was created; the first one stays in use.");
    else
        s_instance = this;
    // The remote-configuration controller registers itself here once it exists.

    for (Config config : GetConfigs()) {
        Data entry;
        entry.config = config;
        entry.defaultValue = DefaultValueAttribute::GetDefaultValue(config);
        if (!entry.defaultValue.HasValue()) throw std::runtime_error(kUnsupportedDefault);
        entry.name = ToString(config);
        entry.displayName = DefaultValueAttribute::GetDisplayName(config);
        if (entry.displayName.empty()) entry.displayName = entry.name;
        entry.LoadLocalValue();
        engine::Log::Info("Config " + entry.name + " loaded: " + LoggedValue(entry.localValue));
        store_.insert_or_assign(config, std::move(entry));
    }
}

void ConfigData::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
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
    if (!self) {
        engine::Log::Warning("Config Data not initialized.");
        return DefaultValueAttribute::GetDefaultValue(key);
    }
    const Data* entry = self->Find(key);
    if (!entry) {
        engine::Log::Warning("Config Data<" + ToString(key) + "> not initialized.");
        return DefaultValueAttribute::GetDefaultValue(key);
    }
    if (!self->runOverrides_.empty()) {
        auto o = self->runOverrides_.find(key);
        if (o != self->runOverrides_.end()) return o->second;
    }
    switch (mode.value_or(self->mode_)) {
        case ConfigMode::Local:
            return entry->localValue;
        // Before any remote value arrived (a debug switch to Remote ahead of a fetch), the
        // built-in default answers, as remote configuration itself would.
        case ConfigMode::Remote:
            return entry->remoteValue.HasValue() ? entry->remoteValue : entry->defaultValue;
    }
    return entry->defaultValue;
}

bool ConfigData::SetRunOverride(Config key, const BoxedValue& value, std::string* error) {
    ConfigData* self = Instance();
    const Data* entry = self ? self->Find(key) : nullptr;
    if (!entry) {
        if (error) *error = "the settings store is not running";
        return false;
    }
    try {
        BoxedValue typed;
        switch (entry->defaultValue.GetType()) {
            case BoxedValue::Type::Bool:
                typed = value.As<bool>();
                break;
            case BoxedValue::Type::Int:
                typed = value.As<int>();
                break;
            case BoxedValue::Type::Long:
                typed = value.As<int64_t>();
                break;
            case BoxedValue::Type::Float:
                typed = value.As<float>();
                break;
            case BoxedValue::Type::Double:
                typed = value.As<double>();
                break;
            default:
                typed = value.As<std::string>();
                break;
        }
        self->runOverrides_[key] = std::move(typed);
        return true;
    } catch (const std::exception&) {
        if (error)
            *error = entry->name + ": " + value.ToDisplayString() + " is not a " +
                     BoxedValue::TypeName(entry->defaultValue.GetType()) + " value";
        return false;
    }
}

ConfigData::ConfigMode ConfigData::Mode() {
    ConfigData* self = Instance();
    return self ? self->mode_ : ConfigMode::Local;
}

void ConfigData::SetMode(ConfigMode mode) {
    ConfigData* self = Instance();
    if (!self) return;
    self->mode_ = mode;
    ChangeConfigMode().OnNext(mode);
}

void ConfigData::SetRemoteValue(Config key, const RemoteConfigValue& remote) {
    ConfigData* self = Instance();
    if (!self) return;
    Data* entry = self->Find(key);
    if (!entry) return;
    switch (entry->defaultValue.GetType()) {
        case Type::Bool:
            entry->remoteValue = remote.BooleanValue();
            break;
        // an int key keeps the low 32 bits of the remote whole number
        case Type::Int:
            entry->remoteValue = static_cast<int>(remote.LongValue());
            break;
        case Type::Long:
            entry->remoteValue = remote.LongValue();
            break;
        case Type::Float:
        case Type::Double:
            entry->remoteValue = remote.DoubleValue();
            break;
        case Type::String:
            entry->remoteValue = remote.StringValue();
            break;
        case Type::None:
            break;
    }
}

void ConfigData::SetLocalValue(Config key, const BoxedValue& value) {
    ConfigData* self = Instance();
    if (!self) return;
    Data* entry = self->Find(key);
    if (!entry) return;
    entry->SetLocalValue(value);
    UpdateConfig().OnNext(key);
}

void ConfigData::ReloadPreferences() {
    ConfigData* self = Instance();
    if (!self) return;
    for (auto& [key, entry] : self->store_)
        entry.LoadLocalValue();
}

void ConfigData::CopyRemoteToLocal() {
    ConfigData* self = Instance();
    if (!self) return;
    for (auto& [key, entry] : self->store_) {
        const DefaultValueAttribute* meta = DefaultValueAttribute::Find(key);
        if (!meta || !meta->defaultValue.HasValue()) continue;
        BoxedValue remote = GetBoxedValue(key, ConfigMode::Remote);
        switch (meta->defaultValue.GetType()) {
            case Type::Bool:
                entry.SetLocalValue(remote.As<bool>());
                break;
            case Type::Float:
            case Type::Double:
                entry.SetLocalValue(remote.As<float>());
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

std::map<std::string, BoxedValue> ConfigData::GetDefaults() {
    std::map<std::string, BoxedValue> out;
    for (Config c : GetConfigs())
        out.emplace(ToString(c), DefaultValueAttribute::GetDefaultValue(c));
    return out;
}

std::vector<std::string> ConfigData::GetConfigKeys() {
    std::vector<std::string> out;
    out.reserve(kConfigCount);
    for (Config c : GetConfigs())
        out.push_back(ToString(c));
    return out;
}

std::vector<Config> ConfigData::GetConfigs() {
    std::vector<Config> out;
    out.reserve(kConfigCount);
    for (int i = 0; i < kConfigCount; ++i)
        out.push_back(static_cast<Config>(i));
    return out;
}

rx::Subject<ConfigData::ConfigMode>& ConfigData::ChangeConfigMode() {
    static rx::Subject<ConfigMode> subject;
    return subject;
}

rx::Subject<Config>& ConfigData::UpdateConfig() {
    static rx::Subject<Config> subject;
    return subject;
}

}  // namespace ThirdParty
