// The HTTP module (libtavrik_http.so): cpp-httplib behind the plain functions of HttpApi. It
// uses nothing of the game's, so any program of the build can load it.
#include <httplib.h>

#include "platform/sdk/HttpApi.h"

namespace {

using sdk::HttpAnswer;
using sdk::HttpApi;
using sdk::HttpServerAnswer;

httplib::Client* AsClient(void* c) {
    return static_cast<httplib::Client*>(c);
}
httplib::Server* AsServer(void* s) {
    return static_cast<httplib::Server*>(s);
}

// Gives back a bare pointer that the caller owns and hands to ClientDelete. The timeout is split
// for httplib into whole seconds and microseconds: 2.5 becomes 2 and 500000. Connecting, reading
// and writing each get the full amount, so a whole request may take longer than timeoutSeconds.
void* ClientNew(const std::string& origin, double timeoutSeconds) {
    auto* client = new httplib::Client(origin);
    const time_t whole = static_cast<time_t>(timeoutSeconds);
    const time_t micros = static_cast<time_t>((timeoutSeconds - static_cast<double>(whole)) * 1e6);
    client->set_connection_timeout(whole, micros);
    client->set_read_timeout(whole, micros);
    client->set_write_timeout(whole, micros);
    // A redirect is not followed; its 3xx status reaches the caller like any other answer.
    client->set_follow_location(false);
    return client;
}

void ClientStop(void* client) {
    AsClient(client)->stop();
}

void ClientDelete(void* client) {
    delete AsClient(client);
}

// Blocks until the answer is in. The body goes piece by piece to onData and is not kept here.
// Either callback returning false cancels the request, which then ends as an error with reached
// left unset.
HttpAnswer Get(void* client, const std::string& target,
               const std::function<bool(const std::string&)>& onLength,
               const std::function<bool(const char*, size_t)>& onData) {
    auto result = AsClient(client)->Get(
        target, httplib::Headers{{"Accept", "application/json"}},
        [&](const httplib::Response& res) {
            // An empty string when the server sent no Content-Length.
            return onLength(res.get_header_value("Content-Length"));
        },
        [&](const char* data, size_t len) { return onData(data, len); });
    HttpAnswer answer;
    if (!result) {
        // httplib reports an expired read timeout as Read, and a connection that took too long as
        // ConnectionTimeout.
        answer.timedOut = result.error() == httplib::Error::Read ||
                          result.error() == httplib::Error::ConnectionTimeout;
        answer.error = httplib::to_string(result.error());
        return answer;
    }
    answer.reached = true;
    answer.status = result->status;
    answer.retryAfter = result->get_header_value("Retry-After");
    return answer;
}

// The handler moves into the route and lives as long as the server. httplib answers requests on
// its pool threads, so the handler must stand being called from several at once. HEAD requests
// also arrive through Get routes, which is why the method is passed on.
void* ServerNew(HttpApi::Handler handler) {
    auto* server = new httplib::Server();
    server->Get(
        ".*", [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
            HttpServerAnswer answer = handler(req.method, req.path);
            res.status = answer.status;
            if (!answer.retryAfter.empty()) res.set_header("Retry-After", answer.retryAfter);
            if (!answer.contentType.empty()) res.set_content(answer.body, answer.contentType);
        });
    return server;
}

// Returns the bound port, or -1 on failure. A port of 0 or less lets the system choose a free one.
// Must come before ServerListen.
int ServerBind(void* server, const std::string& host, int port) {
    if (port > 0) return AsServer(server)->bind_to_port(host, port) ? port : -1;
    return AsServer(server)->bind_to_any_port(host);
}

// Blocks the calling thread until ServerStop is called from another one.
void ServerListen(void* server) {
    AsServer(server)->listen_after_bind();
}

bool ServerRunning(void* server) {
    return AsServer(server)->is_running();
}

void ServerStop(void* server) {
    AsServer(server)->stop();
}

void ServerDelete(void* server) {
    delete AsServer(server);
}

}  // namespace

// C linkage and default visibility keep the name plain and exported, so it can be looked up in the
// loaded library. The table is static: its address holds while the module stays loaded.
extern "C" __attribute__((visibility("default"))) const HttpApi* tavrik_http_api() {
    static const HttpApi api{.clientNew = ClientNew,
                             .clientStop = ClientStop,
                             .clientDelete = ClientDelete,
                             .get = Get,
                             .serverNew = ServerNew,
                             .serverBind = ServerBind,
                             .serverListen = ServerListen,
                             .serverRunning = ServerRunning,
                             .serverStop = ServerStop,
                             .serverDelete = ServerDelete};
    return &api;
}
