#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace sdk {

// Serves a remote-configuration document on loopback, for designers trying settings and for
// tests: every GET answers with the file as it is at that moment (edit it while the server
// runs). It can answer late, or fail the way a real service fails.
class RemoteConfigServer {
public:
    enum class Failure { None, Throttle, Error, Hang };
    struct Options {
        std::filesystem::path file;
        int port = 0;      // 0: any free port
        double delay = 0;  // seconds before each answer
        Failure fail = Failure::None;
        int retryAfter = 60;  // the Retry-After of a throttled answer
    };
    // "throttle", "error", "hang" (and "none").
    static std::optional<Failure> FailureFromName(const std::string& name);

    explicit RemoteConfigServer(Options options);
    ~RemoteConfigServer();
    RemoteConfigServer(const RemoteConfigServer&) = delete;
    RemoteConfigServer& operator=(const RemoteConfigServer&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own. False with a message when the port
    // cannot be had.
    bool Start(std::string* error);
    void Stop();
    int Port() const { return port_; }
    std::string Url() const;
    int Requests() const { return requests_; }

    // One line per answer ("GET / -> 200, 27 bytes"), from the server's threads.
    void OnAnswer(std::function<void(const std::string&)> fn) { onAnswer_ = std::move(fn); }

private:
    Options options_;
    void* server_ = nullptr;  // the HTTP module's server, while it serves
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::function<void(const std::string&)> onAnswer_;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
};

}  // namespace sdk
