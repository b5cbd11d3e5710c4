#include "platform/sdk/UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"

namespace sdk {

namespace {

std::string& Opener() {
    static std::string program = "xdg-open";
    return program;
}

// Characters a shell or the opener's own script could read as more than a URL.
constexpr std::string_view kShellCharacters = "`$;|&<>()\\\"'{}*!^";

}  // namespace

std::optional<std::string> UrlOpener::Refusal(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() ||
        !std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        }))
        return "only https addresses are opened";
    for (unsigned char c : url) {
        if (c <= ' ' || c >= 0x7f) return "the address holds a space or a control character";
        if (kShellCharacters.find(static_cast<char>(c)) != std::string_view::npos)
            return std::string("the address holds the shell character '") + static_cast<char>(c) +
                   "'";
    }
    if (url[kScheme.size()] == '/' || url[kScheme.size()] == '-')
        return "the address names no host";
    return std::nullopt;
}

bool UrlOpener::Open(const std::string& url) {
    if (auto why = Refusal(url)) {
        engine::Log::Warning("Not opening " + url.substr(0, 200) + ": " + *why);
        return false;
    }
    // Built before the fork: the child only calls what is safe after one.
    std::string program = Opener();
    if (program.empty()) {
        engine::Log::Info("Opening " + url);
        return true;
    }
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        engine::Log::Warning("Not opening " + url + ": cannot start " + program);
        return false;
    }
    if (child == 0) {
        // A grandchild runs the opener, so the game never has to wait for it or reap it.
        setsid();
        if (fork() == 0) {
            execvp(argv[0], argv.data());
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    engine::Log::Info("Opening " + url);
    return true;
}

void UrlOpener::SetOpener(std::string program) {
    Opener() = std::move(program);
}

}  // namespace sdk
