/*
 * Serves a remote configuration document over a local server, or checks its members against the
 * settings. Both commands load the file through ReadDocument, which yields the parsed JSON or a
 * message, with a flag for a file that is not there. Serving goes on with a document that failed
 * to load as long as the file exists, then blocks until a signal arrives; checking stops at such a
 * document.
 */
#include "app/RemoteConfigCommand.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>

#include "game/services/RemoteConfigCheck.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/RemoteConfigServer.h"

namespace tavrik {

namespace {

// The document of FILE, or why there is none. `unreadable` tells a missing file from a bad one.
std::variant<engine::Json, std::string> ReadDocument(const std::string& file, bool& unreadable) {
    unreadable = false;
    std::error_code ec;
    // A directory or a failed lookup counts as missing too, because only a regular file passes.
    if (!std::filesystem::is_regular_file(file, ec)) {
        unreadable = true;
        return file + ": no such file";
    }
    auto doc = sdk::RemoteConfig::FetchDocument(file, sdk::RemoteConfig::kDefaultTimeoutSeconds);
    if (auto* e = std::get_if<sdk::FetchError>(&doc)) return file + ": " + e->message;
    return std::get<engine::Json>(doc);
}

}  // namespace

int RunRemoteConfigServe(const AppOptions& options, std::ostream& out, std::ostream& err) {
    bool unreadable = false;
    auto doc = ReadDocument(options.serveFile, unreadable);
    // The flag is set only together with a message, so std::get of the string cannot throw here.
    if (unreadable) {
        err << "tavrik remote-config serve: " << std::get<std::string>(doc) << "\n";
        return 2;
    }
    if (auto* why = std::get_if<std::string>(&doc))
        err << "tavrik remote-config serve: note: " << *why
            << "; it is served as it is, and the game will refuse it\n";

    sdk::RemoteConfigServer::Options o;
    o.file = options.serveFile;
    o.port = options.port;
    o.delay = options.serveDelay;
    // A name that FailureFromName does not know falls back to None, the same as giving no name.
    o.fail = sdk::RemoteConfigServer::FailureFromName(options.serveFail.empty() ? "none"
                                                                                : options.serveFail)
                 .value_or(sdk::RemoteConfigServer::Failure::None);

    // Interrupts are taken by sigwait below, never by a server thread: block them first, so the
    // threads started next inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sdk::RemoteConfigServer server(o);
    std::mutex printing;
    // Answers are reported from outside this thread, so the lock keeps a line whole when it meets
    // another one or the start-up text below.
    server.OnAnswer([&](const std::string& line) {
        std::lock_guard lock(printing);
        out << line << std::endl;
    });
    std::string error;
    if (!server.Start(&error)) {
        err << "tavrik remote-config serve: " << error << "\n";
        return 1;
    }
    {
        std::lock_guard lock(printing);
        out << "Serving " << options.serveFile << " on " << server.Url();
        if (!options.serveFail.empty()) out << " (failing: " << options.serveFail << ")";
        if (options.serveDelay > 0) out << " (answers after " << options.serveDelay << " s)";
        out << "; Ctrl+C stops" << std::endl;
    }
    int signal = 0;
    // sigwait needs the signals blocked, as done above; otherwise Ctrl+C would end the process by
    // its default action and Stop would not run.
    sigwait(&stopSignals, &signal);
    // The explicit Stop comes while `printing` still exists: it is declared after the server, so
    // it is destroyed first, and the answer callback locks it.
    server.Stop();
    return 0;
}

int RunRemoteConfigCheck(const AppOptions& options, std::ostream& out, std::ostream& err) {
    bool unreadable = false;
    auto doc = ReadDocument(options.serveFile, unreadable);
    if (auto* why = std::get_if<std::string>(&doc)) {
        err << "tavrik remote-config check: " << *why << "\n";
        // A missing file gives 2; a file that is there but does not load as a document gives 1,
        // the same code as a document with problems.
        return unreadable ? 2 : 1;
    }
    const engine::Json& document = std::get<engine::Json>(doc);
    const auto problems = ThirdParty::RemoteConfigCheck::Problems(document);
    for (const std::string& p : problems)
        out << options.serveFile << ": " << p << "\n";
    if (!problems.empty()) {
        out << problems.size() << (problems.size() == 1 ? " problem" : " problems")
            << "; those settings keep their local values when the game fetches this\n";
        return 1;
    }
    out << options.serveFile << ": " << document.size()
        << (document.size() == 1 ? " setting" : " settings")
        << ", every one named and of its setting's type\n";
    return 0;
}

}  // namespace tavrik
