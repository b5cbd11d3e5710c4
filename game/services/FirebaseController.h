#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Json.h"
#include "platform/sdk/RemoteConfig.h"

namespace ThirdParty {

class FirebaseModel;
class FirebasePresenter;

// Starts analytics and remote configuration, fetches, and copies the fetched values into the
// settings store. The fetch runs on a worker thread; every step after it runs on the main
// thread, so the settings store and the fetch-finished flag change between frames, never
// while the game reads them.
class FirebaseController final : public engine::Component {
public:
    FirebaseModel* model = nullptr;
    FirebasePresenter* presenter = nullptr;

    void Initialize();
    // Remote configuration switched off: counts as fetched at once.
    void DisableFirebase();
    void FetchRemoteConfig();
    bool IsFetchFirebase() const;

    // On a successful fetch: every setting's remote value into the settings store, then the
    // store answers from them. A value that does not fit its setting keeps the setting at its
    // local value, with one warning naming it.
    void CopyRemoteValues(sdk::LastFetchStatus status);
    // The same copy from a document at hand (tools): a setting it lacks reads its default.
    static void CopyDocument(const engine::Json& document);

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnDependencies(sdk::DependencyStatus status);
    void OnFetched(sdk::TaskEnd end);
    static void CopyValues(const std::function<engine::Json(const std::string&)>& valueOf);
};

}  // namespace ThirdParty
