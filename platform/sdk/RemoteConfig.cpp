/*
 * Fetches a JSON object of settings from a file or URL and serves its values ahead of local
 * defaults. FetchAsync starts at most one worker thread at a time, which runs FetchDocumentWith
 * and posts the result to MainThreadQueue; Complete then runs during Drain, records the outcome
 * and calls the waiting callbacks. A fetched document stays aside until Activate makes it the one
 * GetValue reads. mutex_ guards inFlight_, canceled_ and client_, which the worker shares; the
 * other state belongs to the thread that drains the queue, where FetchAsync must be called too.
 */
#include "platform/sdk/RemoteConfig.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/sdk/HttpApi.h"
#include "platform/sdk/MainThreadQueue.h"

namespace sdk {

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<RemoteConfig>& SharedSlot() {
    static std::unique_ptr<RemoteConfig> slot;
    return slot;
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// scheme://authority/path?query, split into "scheme://authority" and "/path?query".
struct UrlParts {
    std::string origin, target, scheme, authority, path;
};

std::optional<UrlParts> SplitUrl(const std::string& url) {
    auto sep = url.find("://");
    if (sep == std::string::npos) return std::nullopt;
    UrlParts p;
    p.scheme = Lower(url.substr(0, sep));
    auto rest = url.substr(sep + 3);
    auto slash = rest.find_first_of("/?");
    p.authority = rest.substr(0, slash);
    p.target = slash == std::string::npos ? "/" : rest.substr(slash);
    // A query straight after the authority needs a path: ?x=1 becomes /?x=1, and path is then a
    // single slash.
    if (p.target[0] == '?') p.target = "/" + p.target;
    p.path = p.target.substr(0, p.target.find('?'));
    p.origin = p.scheme + "://" + p.authority;
    return p;
}

std::optional<FetchError> DocumentProblem(const std::string& text, engine::Json& out) {
    if (text.size() > RemoteConfig::kMaxDocumentBytes)
        return FetchError{FetchFailureReason::Error, true, 0,
                          "the document is larger than " +
                              std::to_string(RemoteConfig::kMaxDocumentBytes) + " bytes"};
    out = engine::Json::parse(text, nullptr, false);
    if (out.is_discarded())
        return FetchError{FetchFailureReason::Error, true, 0, "the document is not JSON"};
    if (!out.is_object())
        return FetchError{FetchFailureReason::Error, true, 0,
                          "the document is not a JSON object of settings"};
    return std::nullopt;
}

std::variant<engine::Json, FetchError> ReadDocumentFile(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return FetchError{FetchFailureReason::Error, true, 0, "no such file"};
    // Refuses a large file before reading it into memory. If the size cannot be had,
    // DocumentProblem still checks the text that was read.
    auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > RemoteConfig::kMaxDocumentBytes)
        return FetchError{FetchFailureReason::Error, true, 0,
                          "the document is larger than " +
                              std::to_string(RemoteConfig::kMaxDocumentBytes) + " bytes"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return FetchError{FetchFailureReason::Error, true, 0, "the file cannot be read"};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Json doc;
    if (auto problem = DocumentProblem(text, doc)) return *problem;
    return doc;
}

std::string SecondsText(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

// Takes whole positive seconds only: 120 gives 120 unless the maximum is lower, while 0, 12x, an
// HTTP date or a number too large for int gives the default.
int RetryAfterSeconds(const std::string& value) {
    int seconds = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (value.empty() || ec != std::errc() || p != value.data() + value.size() || seconds <= 0)
        return RemoteConfig::kDefaultThrottleSeconds;
    return std::min(seconds, RemoteConfig::kMaxThrottleSeconds);
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    return status == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

RemoteConfig& RemoteConfig::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<RemoteConfig>();
    return *slot;
}

void RemoteConfig::ResetShared() {
    SharedSlot().reset();
}

RemoteConfig::RemoteConfig() = default;

// Clears alive_ first, so that a result still queued, or posted by the worker during the join, is
// dropped in Drain. Stopping the client under the lock keeps the worker from clearing client_ and
// deleting the client meanwhile.
RemoteConfig::~RemoteConfig() {
    *alive_ = false;
    {
        std::lock_guard lock(mutex_);
        canceled_ = true;
        if (client_) Http(nullptr)->clientStop(client_);
    }
    if (worker_.joinable()) worker_.join();
}

bool RemoteConfig::IsUrl(const std::string& source) {
    return source.find("://") != std::string::npos;
}

std::optional<std::string> RemoteConfig::CheckSource(const std::string& source) {
    if (source.empty() || !IsUrl(source)) return std::nullopt;
    for (unsigned char c : source)
        if (c <= ' ' || c >= 0x7f)
            return "a URL holds no spaces or control characters: '" + Redacted(source) + "'";
    auto parts = SplitUrl(source);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https"))
        return "only http:// and https:// URLs are fetched, not '" + Redacted(source) + "'";
    if (parts->authority.empty() || parts->authority.find('@') != std::string::npos)
        return "the URL names no host (or carries a login): '" + Redacted(source) + "'";
    return std::nullopt;
}

// Shortens a source for messages: the login before the last @ of the authority and the query are
// dropped, so user:pw@host/cfg?key=1 after the scheme becomes host/cfg.
std::string RemoteConfig::Redacted(const std::string& source) {
    if (!IsUrl(source)) return source;
    auto parts = SplitUrl(source);
    if (!parts) return source.substr(0, source.find('?'));
    auto at = parts->authority.rfind('@');
    std::string host = at == std::string::npos ? parts->authority : parts->authority.substr(at + 1);
    return parts->scheme + "://" + host + parts->path;
}

void RemoteConfig::SetSource(std::string source) {
    source_ = std::move(source);
}

// Reports Available without checking anything, and through the queue, so done runs in a later
// Drain and not inside this call.
void RemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    MainThreadQueue::Post([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

void RemoteConfig::SetDefaults(std::map<std::string, engine::Json> defaults) {
    defaults_ = std::move(defaults);
}

bool RemoteConfig::FetchInFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

// True means no worker is busy and its result, if there was one, has been posted; callbacks still
// need a Drain. False means time ran out.
bool RemoteConfig::WaitForFetch(double maxSeconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                          [&] { return !inFlight_; });
}

// A call made while a worker runs starts no second one; its callback joins the waiting list that
// Complete empties.
void RemoteConfig::FetchAsync(std::function<void(TaskEnd)> done) {
    waiting_.push_back(std::move(done));
    {
        std::lock_guard lock(mutex_);
        if (inFlight_) return;
    }
    // The weak pointer lets a queued result outlive this object: the function finds alive_ gone or
    // false and does nothing.
    auto post = [this, alive = std::weak_ptr<bool>(alive_)](Result r) {
        MainThreadQueue::Post([this, alive, r = std::move(r)]() mutable {
            if (auto a = alive.lock(); a && *a) Complete(std::move(r));
        });
    };
    if (source_.empty()) {
        engine::Log::Info("Remote configuration: no server or file is set; settings stay local");
        post({FetchError{FetchFailureReason::Error, true, 0, ""}});
        return;
    }
    const auto now = std::chrono::system_clock::now();
    // Until the wait set by a 429 is over, the answer is given without asking the server.
    // retryAfterSeconds is 0 here, so Complete does not push the end time further out.
    if (info_.lastFetchStatus == LastFetchStatus::Failure &&
        info_.lastFetchFailureReason == FetchFailureReason::Throttled &&
        now < info_.throttledEndTime) {
        post({FetchError{FetchFailureReason::Throttled, true, 0, ""}});
        return;
    }
    // The last worker has finished its fetch but is still joinable, and assigning over a joinable
    // std::thread ends the program.
    if (worker_.joinable()) worker_.join();
    {
        std::lock_guard lock(mutex_);
        inFlight_ = true;
    }
    worker_ = std::thread([this, post, source = source_, timeout = timeoutSeconds_] {
        Result r;
        // client_ is published and canceled_ read under one lock. Either the destructor finds the
        // client and stops it, or it set canceled_ first and the false return keeps the request
        // from starting.
        r.outcome = FetchDocumentWith(source, timeout, [this](void* c) {
            std::lock_guard lock(mutex_);
            client_ = c;
            return !canceled_;
        });
        {
            std::lock_guard lock(mutex_);
            r.canceled = canceled_;
        }
        // Posted before inFlight_ is cleared, so that once WaitForFetch returns true the result is
        // already in the queue.
        post(std::move(r));
        {
            std::lock_guard lock(mutex_);
            inFlight_ = false;
        }
        idle_.notify_all();
    });
}

// Runs on the thread that drains the queue. A failure leaves in place an earlier document that
// still awaits Activate.
void RemoteConfig::Complete(Result result) {
    TaskEnd end = TaskEnd::Completed;
    const auto now = std::chrono::system_clock::now();
    if (auto* doc = std::get_if<engine::Json>(&result.outcome)) {
        fetched_ = std::move(*doc);
        hasFetched_ = true;
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.lastFetchFailureReason = FetchFailureReason::Invalid;
        info_.fetchTime = now;
    } else {
        const FetchError& e = std::get<FetchError>(result.outcome);
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = e.reason;
        if (e.reason == FetchFailureReason::Throttled && e.retryAfterSeconds > 0)
            info_.throttledEndTime = now + std::chrono::seconds(e.retryAfterSeconds);
        // An answer that came with an unwanted status, such as 429 or 404, has faulted false and
        // ends as Completed; lastFetchStatus is what tells that it failed.
        end = result.canceled ? TaskEnd::Canceled
                              : (e.faulted ? TaskEnd::Faulted : TaskEnd::Completed);
        if (!e.message.empty())
            engine::Log::Warning("Remote configuration from " + Redacted(source_) + ": " +
                                 e.message);
    }
    // Emptied before the calls, so a callback that calls FetchAsync queues for a later result
    // instead of changing the list being walked.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& fn : waiting)
        if (fn) fn(end);
}

// Replaces the whole active document: keys missing from the new one fall back to the defaults. A
// second call returns false until another fetch succeeds.
bool RemoteConfig::Activate() {
    if (!hasFetched_) return false;
    active_ = std::move(fetched_);
    fetched_ = engine::Json();
    hasFetched_ = false;
    return true;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
    if (active_.is_object()) {
        auto it = active_.find(key);
        if (it != active_.end()) return {*it, ValueSource::RemoteValue};
    }
    auto d = defaults_.find(key);
    if (d != defaults_.end()) return {d->second, ValueSource::DefaultValue};
    return {};
}

std::variant<engine::Json, FetchError> RemoteConfig::FetchDocument(const std::string& source,
                                                                   double timeoutSeconds) {
    return FetchDocumentWith(source, timeoutSeconds, nullptr);
}

// clientInUse, when set, gets the client before the request and null after it, while the client
// still exists; returning false to the first call ends the fetch.
std::variant<engine::Json, FetchError> RemoteConfig::FetchDocumentWith(
    const std::string& source, double timeoutSeconds,
    const std::function<bool(void*)>& clientInUse) {
    if (auto why = CheckSource(source)) return FetchError{FetchFailureReason::Error, true, 0, *why};
    if (!IsUrl(source)) return ReadDocumentFile(source);

    const UrlParts url = *SplitUrl(source);
    // Bounds the whole transfer. The client's own timeout covers each single wait, so with 5 s a
    // server sending a small piece every second would not run into it.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeoutSeconds));
    std::string unavailable;
    const HttpApi* http = Http(&unavailable);
    if (!http)
        return FetchError{FetchFailureReason::Error, true, 0,
                          "could not be reached (" + unavailable + ")"};
    std::unique_ptr<void, void (*)(void*)> client(
        http->clientNew(url.origin, std::max(0.05, timeoutSeconds)), http->clientDelete);
    if (clientInUse && !clientInUse(client.get())) {
        clientInUse(nullptr);
        return FetchError{FetchFailureReason::Error, true, 0, ""};
    }

    std::string body;
    bool tooLarge = false, late = false;
    const HttpAnswer result = http->get(
        client.get(), url.target,
        [&](const std::string& length) {
            // An empty or unreadable length passes here; the count of received bytes below still
            // applies the limit.
            size_t n = 0;
            auto [p, ec] = std::from_chars(length.data(), length.data() + length.size(), n);
            if (ec == std::errc() && n > kMaxDocumentBytes) tooLarge = true;
            return !tooLarge;
        },
        [&](const char* data, size_t len) {
            // Checked before appending, so body never grows past the limit.
            if (body.size() + len > kMaxDocumentBytes) tooLarge = true;
            if (Clock::now() > deadline) late = true;
            if (tooLarge || late) return false;
            body.append(data, len);
            return true;
        });
    if (clientInUse) clientInUse(nullptr);

    // The callbacks' own reasons come first, since a request they ended early can also look like a
    // failure in result.
    if (tooLarge)
        return FetchError{
            FetchFailureReason::Error, true, 0,
            "the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes"};
    if (late || (!result.reached && result.timedOut))
        return FetchError{FetchFailureReason::Error, true, 0,
                          "no answer within " + SecondsText(timeoutSeconds) + " s"};
    if (!result.reached)
        return FetchError{FetchFailureReason::Error, true, 0,
                          "could not be reached (" + result.error + ")"};
    if (result.status == 429)
        return FetchError{FetchFailureReason::Throttled, false,
                          RetryAfterSeconds(result.retryAfter), "the server asks to wait (429)"};
    if (result.status != 200)
        return FetchError{FetchFailureReason::Error, false, 0,
                          "the server answered " + std::to_string(result.status)};
    engine::Json doc;
    if (auto problem = DocumentProblem(body, doc)) return *problem;
    return doc;
}

}  // namespace sdk
