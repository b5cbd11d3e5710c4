#include "platform/sdk/RemoteConfigServer.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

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
    Stop();
}

std::string RemoteConfigServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

bool RemoteConfigServer::Start(std::string* error) {
    server_ = std::make_unique<httplib::Server>();
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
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
            if (stopped_ && options_.fail == Failure::Hang) {
                res.status = 503;
                return;
            }
        }
        if (options_.fail == Failure::Throttle) {
            res.status = 429;
            res.set_header("Retry-After", std::to_string(options_.retryAfter));
            res.set_content("{\"error\":\"throttled\"}", "application/json");
        } else if (options_.fail == Failure::Error) {
            res.status = 500;
            res.set_content("{\"error\":\"internal\"}", "application/json");
        } else {
            std::ifstream in(options_.file, std::ios::binary);
            if (!in) {
                res.status = 404;
            } else {
                std::ostringstream text;
                text << in.rdbuf();
                res.set_content(text.str(), "application/json");
            }
        }
        if (res.status == -1) res.status = 200;
        if (onAnswer_)
            onAnswer_(req.method + " " + req.path + " -> " + std::to_string(res.status) + ", " +
                      std::to_string(res.body.size()) + " bytes");
    });
    port_ = options_.port > 0
                ? (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                : server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        if (error)
            *error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port) +
                     " (in use, or not allowed)";
        server_.reset();
        port_ = 0;
        return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only takes once the accept loop runs; wait for it so a quick Stop never hangs
    for (int i = 0; i < 2000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void RemoteConfigServer::Stop() {
    if (!server_) return;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

}  // namespace sdk
