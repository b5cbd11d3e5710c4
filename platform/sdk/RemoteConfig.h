#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/engine/Json.h"

namespace sdk {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
enum class DependencyStatus { Available = 0, UnavailableOther = 1 };
// How a fetch task ended.
enum class TaskEnd { Completed, Faulted, Canceled };
// Where a value came from: nothing set it, the defaults, or the last activated document.
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

const char* DependencyStatusName(DependencyStatus status);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{};
};

struct ConfigValue {
    engine::Json value;  // null for a static value
    ValueSource source = ValueSource::StaticValue;
};

// Why one fetch of a document gave none.
struct FetchError {
    FetchFailureReason reason = FetchFailureReason::Error;
    bool faulted = true;        // the request itself failed (no answer, or a bad document)
    int retryAfterSeconds = 0;  // throttled: how long the server asked us to wait
    std::string message;        // for the log; never holds the URL's query
};

// Remote configuration: a JSON object of key -> value, fetched from a configured source (an
// http:// or https:// URL, or a file) on a worker thread, with defaults, a last-fetch status,
// throttling (a server answering 429 holds further fetches back until its Retry-After has
// passed) and a time-out for the whole fetch. The document is capped in size. Completion is
// handed to the main thread (MainThreadQueue): the callbacks, the fetched values and the
// status change only there. With no source set every fetch fails at once; the game then runs
// on its local values.
class RemoteConfig {
public:
    static constexpr size_t kMaxDocumentBytes = 1 << 20;
    static constexpr double kDefaultTimeoutSeconds = 3.0;
    static constexpr int kDefaultThrottleSeconds = 60;  // a 429 without a usable Retry-After
    static constexpr int kMaxThrottleSeconds = 3600;

    static RemoteConfig& Shared();
    // Stops a fetch in flight (its callback never runs) and forgets everything.
    static void ResetShared();

    RemoteConfig();
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Nothing when `source` will do (empty, an http(s) URL, or a file name), else why not.
    static std::optional<std::string> CheckSource(const std::string& source);
    static bool IsUrl(const std::string& source);
    // The source as logs show it: a URL without its query, which may carry a key.
    static std::string Redacted(const std::string& source);
    void SetSource(std::string source);
    const std::string& Source() const { return source_; }
    void SetTimeout(double seconds) { timeoutSeconds_ = seconds; }
    double Timeout() const { return timeoutSeconds_; }

    // The desktop has every dependency; the answer comes on the main thread all the same.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

    void SetDefaults(std::map<std::string, engine::Json> defaults);
    // Starts a fetch (a fetch already in flight is joined: `done` runs with its end). `done`
    // runs on the main thread once the status and the fetched document are in place.
    void FetchAsync(std::function<void(TaskEnd)> done);
    bool FetchInFlight() const;
    // Blocks until no fetch is in flight (its completion is then waiting on the main-thread
    // queue), at most `maxSeconds`. Headless runs use it so their frames do not depend on the
    // network's speed; the window never calls it.
    bool WaitForFetch(double maxSeconds);
    // Makes the last fetched document the active one. False when there was nothing new.
    bool Activate();
    ConfigValue GetValue(const std::string& key) const;
    const ConfigInfo& Info() const { return info_; }

    // One fetch of a document there and then, for tools (tavrik levels --remote-config): the
    // parsed JSON object, or why there is none.
    static std::variant<engine::Json, FetchError> FetchDocument(const std::string& source,
                                                                double timeoutSeconds);

private:
    struct Result {
        std::variant<engine::Json, FetchError> outcome;
        bool canceled = false;
    };
    void Complete(Result result);
    static std::variant<engine::Json, FetchError> FetchDocumentWith(
        const std::string& source, double timeoutSeconds,
        const std::function<bool(void*)>& clientInUse);

    std::string source_;
    double timeoutSeconds_ = kDefaultTimeoutSeconds;
    std::map<std::string, engine::Json> defaults_;
    engine::Json fetched_, active_;
    bool hasFetched_ = false;
    ConfigInfo info_;
    std::vector<std::function<void(TaskEnd)>> waiting_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    mutable std::mutex mutex_;  // guards inFlight_, canceled_ and client_ across threads
    std::condition_variable idle_;
    bool inFlight_ = false;
    bool canceled_ = false;
    void* client_ = nullptr;  // the HTTP module's client of the fetch in flight
    std::thread worker_;
};

}  // namespace sdk
