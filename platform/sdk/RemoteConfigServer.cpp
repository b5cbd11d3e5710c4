#include "platform/sdk/RemoteConfigServer.h"

#include <fstream>
#include <sstream>

#include "platform/sdk/HttpApi.h"

namespace sdk {

std::optional<RemoteConfigServer::Failure> RemoteConfigServer::FailureFromName(
    const std::string& name) {
    if (name == "none") return Failure::None;
    if (name == "throttle") return Failure::Throttle;
    if (name == "error") return Failure::Error;
    if (name == "hang") return Failure::Hang;
    return std::nullopt;
}

RemoteConfigServer::RemoteConfigServer(Options options) : options_(std::move(options)) {}

RemoteConfigServer::~RemoteConfigServer() {
    // The handler and the thread both use this object, and a std::thread destroyed while joinable
    // ends the program, so serving has to end before the members go.
    Stop();
}

std::string RemoteConfigServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

bool RemoteConfigServer::Start(std::string* error) {
    const HttpApi* http = Http(error);
    if (!http) return false;
    server_ = http->serverNew([this](const std::string& method, const std::string& path) {
        HttpServerAnswer res;
        // Counted before any wait, so a request that is still held already shows in Requests().
        ++requests_;
        {
            std::unique_lock lock(mutex_);
            // A hang holds the answer until the server stops; the client's time-out is what
            // is being tried.
            if (options_.fail == Failure::Hang)
                stopping_.wait(lock, [&] { return stopped_; });
            else if (options_.delay > 0)
                stopping_.wait_for(lock, std::chrono::duration<double>(options_.delay),
                                   [&] { return stopped_; });
            // A hang released by Stop ends here, without a line to onAnswer_; a delay cut short by
            // Stop goes on to its normal answer.
            if (stopped_ && options_.fail == Failure::Hang) {
                res.status = 503;
                return res;
            }
        }
        if (options_.fail == Failure::Throttle) {
            res.status = 429;
            res.retryAfter = std::to_string(options_.retryAfter);
            res.body = "{\"error\":\"throttled\"}";
            res.contentType = "application/json";
        } else if (options_.fail == Failure::Error) {
            res.status = 500;
            res.body = "{\"error\":\"internal\"}";
            res.contentType = "application/json";
        } else {
            std::ifstream in(options_.file, std::ios::binary);
            if (!in) {
                res.status = 404;
            } else {
                std::ostringstream text;
                text << in.rdbuf();
                res.body = text.str();
                res.contentType = "application/json";
            }
        }
        // A throttled GET of / gives "GET / -> 429, 21 bytes".
        if (onAnswer_)
            onAnswer_(method + " " + path + " -> " + std::to_string(res.status) + ", " +
                      std::to_string(res.body.size()) + " bytes");
        return res;
    });
    // Zero or a negative port asks for any free one, so Url() needs the port handed back here, not
    // the one in the options.
    port_ = http->serverBind(server_, "127.0.0.1", options_.port > 0 ? options_.port : 0);
    if (port_ <= 0) {
        if (error)
            *error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port) +
                     " (in use, or not allowed)";
        // With server_ null again, a later Stop returns at once.
        http->serverDelete(server_);
        server_ = nullptr;
        port_ = 0;
        return false;
    }
    thread_ = std::thread([this, http] { http->serverListen(server_); });
    // stop() only takes once the accept loop runs; wait for it so a quick Stop never hangs
    for (int i = 0; i < 2000 && !http->serverRunning(server_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void RemoteConfigServer::Stop() {
    if (!server_) return;
    {
        // Set under the lock, or a handler between its test of stopped_ and its sleep could miss
        // the wake-up.
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    const HttpApi* http = Http(nullptr);
    http->serverStop(server_);
    if (thread_.joinable()) thread_.join();
    // Deleted only after the join, since the thread works on server_ until serverListen returns.
    http->serverDelete(server_);
    server_ = nullptr;
}

}  // namespace sdk
