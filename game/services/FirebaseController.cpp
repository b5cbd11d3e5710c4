/*
 * Brings up analytics and remote configuration and moves fetched settings into the settings store.
 * Initialize asks for a dependency check; OnDependencies then sets defaults and starts the fetch,
 * and OnFetched activates the result and publishes it on the model. The model's status event comes
 * back through the presenter to CopyRemoteValues, which fills the store and switches it to remote
 * values. The fetched flag is raised last, so code waiting for it finds the settings already
 * copied.
 */
#include "game/services/FirebaseController.h"

#include "game/data/ConfigData.h"
#include "game/data/RemoteConfigValue.h"
#include "game/services/DateText.h"
#include "game/services/FirebaseModel.h"
#include "game/services/FirebasePresenter.h"
#include "game/services/RemoteConfigCheck.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Analytics.h"

namespace ThirdParty {

namespace {

using engine::Log;

sdk::RemoteConfig& Remote() {
    return sdk::RemoteConfig::Shared();
}

// Widens numbers to 64-bit integers or doubles, and gives null for a box without a value.
engine::Json ToJson(const BoxedValue& v) {
    switch (v.GetType()) {
        case BoxedValue::Type::Bool:
            return v.As<bool>();
        case BoxedValue::Type::Int:
        case BoxedValue::Type::Long:
            return v.As<int64_t>();
        case BoxedValue::Type::Float:
        case BoxedValue::Type::Double:
            return v.As<double>();
        case BoxedValue::Type::String:
            return v.As<std::string>();
        case BoxedValue::Type::None:
            break;
    }
    return nullptr;
}

}  // namespace

void FirebaseController::Awake() {
    if (!model) model = GetComponent<FirebaseModel>();
    if (!presenter) presenter = GetComponent<FirebasePresenter>();
    ConfigData::FirebaseControllerInstance = this;
}

void FirebaseController::OnDestroy() {
    // Only the registered controller clears the slot, so a successor that has already registered
    // is kept.
    if (ConfigData::FirebaseControllerInstance == this)
        ConfigData::FirebaseControllerInstance = nullptr;
}

void FirebaseController::Initialize() {
    if (model->IsInitialized) return;
    engine::Ref<FirebaseController> self(this);
    sdk::RemoteConfig::CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
        if (self) self->OnDependencies(status);
    });
    // The presenter has to be listening before a fetch result is published, or its values would
    // not be copied.
    if (presenter) presenter->Attach(*model, *this);
}

void FirebaseController::OnDependencies(sdk::DependencyStatus status) {
    model->status = status;
    if (status != sdk::DependencyStatus::Available) {
        Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                   sdk::DependencyStatusName(status));
        return;
    }
    std::map<std::string, engine::Json> defaults;
    for (const auto& [name, value] : ConfigData::GetDefaults())
        defaults.emplace(name, ToJson(value));
    // The defaults go in before the fetch, so a setting the server does not send can still answer
    // with its default.
    Remote().SetDefaults(std::move(defaults));
    FetchRemoteConfig();
    sdk::Analytics::SetAnalyticsCollectionEnabled(true);
    sdk::Analytics::SetSessionTimeoutDuration(std::chrono::minutes(model->sessionTimeoutDuration));
    // The store's writer starts now, not with the first event of a bout (its file still waits
    // for that event).
    sdk::Analytics::Store();
    model->IsInitialized = true;
}

// No status is published, so nothing is copied and the settings store keeps its current mode.
void FirebaseController::DisableFirebase() {
    model->SetIsFetchFirebase(true);
}

void FirebaseController::FetchRemoteConfig() {
    // A desktop build without a configured source has nothing to fetch: that is the ordinary
    // offline start, not a failure worth an error line on every launch.
    if (Remote().Source().empty()) {
        Log::Info("No remote configuration source: playing on the local settings.");
        // This failure status makes CopyRemoteValues return at once, leaving the store as it is.
        model->SetLastFetchStatus(sdk::LastFetchStatus::Failure);
        model->SetIsFetchFirebase(true);
        return;
    }
    Log::Info("Fetching data...");
    engine::Ref<FirebaseController> self(this);
    Remote().FetchAsync([self](sdk::TaskEnd end) {
        if (self) self->OnFetched(end);
    });
}

// How the task ended is only logged; the fetch status in the SDK's info decides whether values are
// activated and copied.
void FirebaseController::OnFetched(sdk::TaskEnd end) {
    switch (end) {
        case sdk::TaskEnd::Canceled:
            Log::Info("Fetch canceled.");
            break;
        case sdk::TaskEnd::Faulted:
            Log::Info("Fetch encountered an error.");
            break;
        case sdk::TaskEnd::Completed:
            Log::Info("Fetch completed successfully!");
            break;
    }
    const sdk::ConfigInfo& info = Remote().Info();
    switch (info.lastFetchStatus) {
        case sdk::LastFetchStatus::Pending:
            Log::Warning("[Firebase RemoteConfig]Latest Fetch call sill pending.");
            break;
        case sdk::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
                Log::Error("[Firebase RemoteConfig]Fetch throttled until " +
                           DateText::Format(info.throttledEndTime));
            else
                Log::Error("[Firebase RemoteConfig]Fetch failed for unknown reason.");
            break;
        case sdk::LastFetchStatus::Success:
            // Activation has to precede the status event below, because the copy it triggers reads
            // the activated values.
            Remote().Activate();
            Log::Info("Remote data loaded and ready (last fetch time " +
                      DateText::Format(info.fetchTime) + ").");
            break;
    }
    model->SetLastFetchStatus(info.lastFetchStatus);
    model->SetIsFetchFirebase(true);
}

void FirebaseController::CopyRemoteValues(sdk::LastFetchStatus status) {
    if (status != sdk::LastFetchStatus::Success) return;
    CopyValues([](const std::string& name) { return Remote().GetValue(name).value; });
    // Which settings the server set, so a run's log shows what it played with.
    std::string set;
    int count = 0;
    for (Config key : ConfigData::GetConfigs()) {
        const std::string name = ToString(key);
        const sdk::ConfigValue v = Remote().GetValue(name);
        if (v.source != sdk::ValueSource::RemoteValue) continue;
        ++count;
        // Past 200 characters the names stop but the count goes on; the test comes before
        // appending, so the last entry may overshoot.
        if (set.size() > 200) continue;
        // Read back from the store, so a rejected server value shows as the local value kept in
        // its place.
        std::string shown =
            ConfigData::GetBoxedValue(key, ConfigData::ConfigMode::Remote).ToDisplayString();
        // A 75-character value keeps its first 57 and gains three dots, 60 in all.
        if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
        set += (set.empty() ? "" : ", ") + name + " = " + shown;
    }
    Log::Info("Remote settings in use (" + std::to_string(count) + "): " + (count ? set : "none"));
}

// Gives each setting a remote value and switches the mode only after the loop, so the switch does
// not expose a half-filled set.
void FirebaseController::CopyValues(
    const std::function<engine::Json(const std::string&)>& valueOf) {
    for (Config key : ConfigData::GetConfigs()) {
        const std::string name = ToString(key);
        const engine::Json remote = valueOf(name);
        if (auto problem = RemoteConfigCheck::Problem(key, remote)) {
            const BoxedValue local = ConfigData::GetBoxedValue(key, ConfigData::ConfigMode::Local);
            Log::Warning("Remote setting " + name + ": " + *problem +
                         "; it keeps its local value " + local.ToDisplayString());
            // The local value is stored as the remote one, because after the mode switch the store
            // answers from remote values for this setting too.
            ConfigData::SetRemoteValue(key, RemoteConfigValue::FromJson(ToJson(local)));
            continue;
        }
        ConfigData::SetRemoteValue(key, RemoteConfigValue::FromJson(remote));
    }
    ConfigData::SetMode(ConfigData::ConfigMode::Remote);
}

// A document that is not an object counts as lacking every setting. A setting without a default
// yields null, which CopyValues checks like any other value.
void FirebaseController::CopyDocument(const engine::Json& document) {
    const auto defaults = ConfigData::GetDefaults();
    CopyValues([&](const std::string& name) {
        if (document.is_object() && document.contains(name)) return document[name];
        auto d = defaults.find(name);
        return d == defaults.end() ? engine::Json() : ToJson(d->second);
    });
}

bool FirebaseController::IsFetchFirebase() const {
    return model->IsFetchFirebase();
}

}  // namespace ThirdParty
