#include "platform/sdk/Analytics.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/sdk/ServiceFiles.h"

namespace sdk {

namespace {

struct State {
    bool enabled = true;
    std::chrono::seconds sessionTimeout{30 * 60};
    int64_t lastEventMicros = 0;
    int64_t sessionId = 0;
    std::unique_ptr<AnalyticsStore> store;
    pid_t storeProcess = 0;  // the process whose writer thread the store has
    std::filesystem::path storeFile;
    std::map<int, Analytics::Listener> listeners;
    int nextListener = 1;
    std::function<int64_t()> clock;

    ~State();
};

State& S() {
    static State s;
    return s;
}

int64_t NowMicros() {
    if (S().clock) return S().clock();
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A store made before a fork (the balance's workers, a test's child) has no writer thread in
// the child: closing it there would wait for that thread for ever, and its SQLite connection
// must not be used across the fork. The child leaves it alone and makes its own.
void AbandonInheritedStore(State& s) {
    if (s.store && s.storeProcess != ::getpid()) {
        (void)s.store.release();
        s.storeFile.clear();
    }
}

State::~State() {
    AbandonInheritedStore(*this);  // a forked child that ends by returning from main
}

}  // namespace

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    S().enabled = enabled;
}

bool Analytics::AnalyticsCollectionEnabled() {
    return S().enabled;
}

void Analytics::SetSessionTimeoutDuration(std::chrono::seconds timeout) {
    S().sessionTimeout = timeout;
}

void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> params) {
    State& s = S();
    if (!s.enabled) return;
    AnalyticsEvent e;
    e.timestampMicros = NowMicros();
    const int64_t timeoutMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(s.sessionTimeout).count();
    if (s.sessionId == 0 || e.timestampMicros - s.lastEventMicros > timeoutMicros)
        s.sessionId = e.timestampMicros / 1000000;
    s.lastEventMicros = e.timestampMicros;
    e.sessionId = s.sessionId;
    e.name = std::string(name);
    e.params = std::move(params);
    // copy: a listener may add or remove listeners
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners)
        fn(e);
    Store().Append(std::move(e));
}

AnalyticsStore& Analytics::Store() {
    State& s = S();
    AbandonInheritedStore(s);
    std::filesystem::path file = ServiceFiles::PathOf(AnalyticsStore::kFileName);
    if (!s.store || file != s.storeFile) {
        s.store.reset();
        s.store = file.empty() ? std::make_unique<AnalyticsStore>()
                               : std::make_unique<AnalyticsStore>(file, ServiceFiles::Throwaway());
        s.storeProcess = ::getpid();
        s.storeFile = file;
    }
    return *s.store;
}

bool Analytics::Flush() {
    AbandonInheritedStore(S());
    return S().store ? S().store->Flush() : true;
}

int Analytics::AddListener(Listener listener) {
    int id = S().nextListener++;
    S().listeners.emplace(id, std::move(listener));
    return id;
}

void Analytics::RemoveListener(int id) {
    S().listeners.erase(id);
}

void Analytics::SetClock(std::function<int64_t()> nowMicros) {
    S().clock = std::move(nowMicros);
}

void Analytics::Reset() {
    State& s = S();
    AbandonInheritedStore(s);
    s.store.reset();
    s.storeFile.clear();
    s.enabled = true;
    s.sessionTimeout = std::chrono::seconds(30 * 60);
    s.lastEventMicros = 0;
    s.sessionId = 0;
    s.listeners.clear();
    s.clock = nullptr;
}

}  // namespace sdk
