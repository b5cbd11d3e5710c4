#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace sdk {

// The HTTP client and server of the remote configuration (cpp-httplib, with OpenSSL under it)
// live in a module of their own, libtavrik_http.so, loaded the first time a document is fetched
// from a URL or served: a run that never does either never loads those libraries. Only
// standard types cross between the game and the module.
struct HttpAnswer {
    bool reached = false;   // an answer came (status is set); else `error` says why not
    bool timedOut = false;  // no answer in time (a connection or a read timed out)
    std::string error;
    int status = 0;
    std::string retryAfter;  // the answer's Retry-After header, or empty
};

struct HttpServerAnswer {
    int status = 200;
    std::string body;
    std::string contentType;  // with a body
    std::string retryAfter;   // a Retry-After header, when not empty
};

struct HttpApi {
    // A client of `origin` ("http://host:port") whose connection, read and write each give up
    // after `timeoutSeconds`, following no redirect.
    void* (*clientNew)(const std::string& origin, double timeoutSeconds);
    // From another thread: the client's request in progress ends at once.
    void (*clientStop)(void* client);
    void (*clientDelete)(void* client);
    // A GET accepting JSON. `onLength` sees the Content-Length header (possibly empty) and
    // `onData` each piece of the body; either returning false ends the request.
    HttpAnswer (*get)(void* client, const std::string& target,
                      const std::function<bool(const std::string& contentLength)>& onLength,
                      const std::function<bool(const char* data, size_t size)>& onData);

    // A server answering every GET through `handler` (called on the server's threads with the
    // method and the path) and reporting each answer's size to `answered`.
    using Handler =
        std::function<HttpServerAnswer(const std::string& method, const std::string& path)>;
    void* (*serverNew)(Handler handler);
    // Binds `host` at `port`, or at any free port when it is 0. The port, or -1.
    int (*serverBind)(void* server, const std::string& host, int port);
    void (*serverListen)(void* server);  // blocks until serverStop
    bool (*serverRunning)(void* server);
    void (*serverStop)(void* server);
    void (*serverDelete)(void* server);
};

// The module's functions (loaded on first use), or null with the reason in `error`.
const HttpApi* Http(std::string* error);

}  // namespace sdk
