#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/BoxedValue.h"
#include "game/data/Config.h"
#include "game/data/RemoteConfigValue.h"
#include "platform/engine/Component.h"
#include "platform/rx/Subject.h"

namespace ThirdParty {

class FirebaseController;

// The settings store: answers every Config key from its built-in default, its remote value or
// its local value (the one kept in the preference store), depending on the mode.
//
// One instance lives on the service object for the whole run. It starts in Local mode, so
// until a remote fetch succeeds every read gives the stored local value, or the built-in
// default when none was ever stored. The mode is not saved: every start begins in Local.
//
// All calls belong on the main thread; the remote-configuration fetch hands its results over
// to the main thread before it calls SetRemoteValue and sets the mode.
class ConfigData final : public engine::Component {
public:
    enum class ConfigMode { Remote = 0, Local = 1 };

    // One key of the store.
    struct Data {
        BoxedValue defaultValue;  // the built-in default; its type is the key's type
        BoxedValue remoteValue;   // empty until remote configuration delivered one
        BoxedValue localValue;    // loaded from the preference store, else the default
        std::string name;         // member name: preference-store and remote key
        std::string displayName;  // the label, or the name when the key has none
        Config config{};

        // Reads localValue from the preference store: the default when nothing of the key's
        // type is stored, or, with a warning naming the key, when the stored value breaks the
        // key's rule (ConfigValueRule).
        void LoadLocalValue();
        // Stores `value`, converted to the key's type, as the local value and writes it to
        // the preference store, flushed. A value that does not fit the key's type or rule is
        // turned away with a warning naming the key: the previous value stays and false is
        // returned.
        bool SetLocalValue(const BoxedValue& value);
    };

    ConfigData() = default;
    ~ConfigData() override;

    // The live store, or nullptr before one was created.
    static ConfigData* Instance();
    // The remote-configuration controller on the same object; null until it exists.
    static inline FirebaseController* FirebaseControllerInstance = nullptr;

    // The value of a key in `mode` (the current mode when none is given), converted to T (bool,
    // int, int64_t, float, double or std::string). Local gives the local value, Remote the
    // remote value (the built-in default while no remote value arrived yet), any other mode
    // the default. Without a live store: a warning "Config Data not initialized." and the
    // built-in default; for a key the store lacks: "Config Data<Key> not initialized." and
    // the default.
    template <class T>
    static T GetValue(Config key, std::optional<ConfigMode> mode = std::nullopt) {
        return GetBoxedValue(key, mode).As<T>();
    }
    static BoxedValue GetBoxedValue(Config key, std::optional<ConfigMode> mode = std::nullopt);

    // Local without a live store. Setting is ignored without one; otherwise it is published on
    // ChangeConfigMode, also when the mode does not change.
    static ConfigMode Mode();
    static void SetMode(ConfigMode mode);

    // Stores the remote reading of the key's type (float and double keys keep the double).
    // Ignored without a live store. A remote text that is not a number of a numeric key's
    // type (a whole number beyond 32 bits for an int key, "nan" or "inf" for a decimal one)
    // or that breaks the key's rule is turned away with a warning naming the key, and the
    // key's previous remote value stays.
    static void SetRemoteValue(Config key, const RemoteConfigValue& remote);
    // Stores and saves a local value, then publishes the key on UpdateConfig. Ignored without
    // a live store. Throws std::runtime_error "The type of the value is an unsupported type."
    // for an empty value. A value the key turns away (Data::SetLocalValue) is neither saved
    // nor published.
    static void SetLocalValue(Config key, const BoxedValue& value);
    // Re-reads every local value from the preference store.
    static void ReloadPreferences();
    // A value for this run only (the simulator's --set): converted to the key's type, it
    // answers every read of the key in any mode and is never saved. False, with the reason,
    // when the value does not fit the key's type or rule. An override may be set before the
    // store is built (then its start-up lines show the values in use) and lasts until the
    // live store goes away.
    static bool SetRunOverride(Config key, const BoxedValue& value, std::string* error);
    static void ClearRunOverrides();
    // The run override of a key, if one was given (tools show where a value comes from).
    static std::optional<BoxedValue> RunOverride(Config key);

    // `value` converted to the key's type, when it fits that type and the key's rule
    // (ConfigValueRule; text keys take any text). Otherwise nothing, and `why` says what is
    // wrong with it, as a phrase that follows the value ("is not a finite number").
    static std::optional<BoxedValue> Accept(Config key, const BoxedValue& value, std::string* why);
    // Makes every key's value in Remote mode its saved local value (nothing is published).
    static void CopyRemoteToLocal();

    // Key name → built-in default, for all keys.
    static std::map<std::string, BoxedValue> GetDefaults();
    // All key names / members, in member order.
    static std::vector<std::string> GetConfigKeys();
    static std::vector<Config> GetConfigs();

    static rx::Subject<ConfigMode>& ChangeConfigMode();
    static rx::Subject<Config>& UpdateConfig();

    // This instance's entries and mode.
    const std::map<Config, Data>& Store() const { return store_; }
    ConfigMode CurrentMode() const { return mode_; }

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    const Data* Find(Config key) const;
    Data* Find(Config key);

    std::map<Config, Data> store_;
    ConfigMode mode_ = ConfigMode::Local;
};

}  // namespace ThirdParty
