/*
 * Looks up functions by name in two shared libraries that are opened at run time, so the program
 * can start without them. The first lookup in a module searches the candidate paths and keeps the
 * outcome, handle or error text, for every later lookup.
 */
#include "platform/engine/WindowModule.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr const char* kWindowFile = "libtavrik_window.so";
constexpr const char* kHttpFile = "libtavrik_http.so";

// A null handle means the load failed and error says why.
struct Loaded {
    void* handle = nullptr;
    std::string error;
};

// Where an install puts it (../lib/tavrik from the executable), beside the executable (a copied
// build), and, for a program that still lives in its build tree, where the build put it. An
// installed copy never reaches back into the build tree, even on the machine that built it.
std::vector<std::filesystem::path> Candidates(const char* fileName) {
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    // The link names the running binary, so the search does not depend on the working directory.
    // If it cannot be read the list stays empty and Load reports the file as missing.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return paths;
    const std::filesystem::path dir = exe.parent_path();
    paths.push_back((dir / ".." / "lib" / "tavrik" / fileName).lexically_normal());
    paths.push_back(dir / fileName);
#if defined(TAVRIK_BUILD_DIR) && defined(TAVRIK_WINDOW_MODULE) && defined(TAVRIK_HTTP_MODULE)
    const auto build = std::filesystem::weakly_canonical(TAVRIK_BUILD_DIR, ec);
    const auto inside = dir.lexically_relative(build);
    // A relative path that starts with ".." lies outside the build tree: for build /b, /b/bin
    // gives "bin" but /usr/bin gives "../usr/bin".
    if (!ec && !build.empty() && !inside.empty() && *inside.begin() != "..")
        paths.push_back(std::strcmp(fileName, kWindowFile) == 0 ? TAVRIK_WINDOW_MODULE
                                                                : TAVRIK_HTTP_MODULE);
#endif
    return paths;
}

// The first candidate that opens wins; one that exists but fails to open does not end the search.
Loaded Load(const char* fileName, const char* what) {
    Loaded l;
    std::error_code ec;
    std::string tried;
    for (const std::filesystem::path& path : Candidates(fileName)) {
        if (!std::filesystem::exists(path, ec)) continue;
        l.handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (l.handle) return l;
        // Read at once, because a later dl call can replace the message. Only the last failure is
        // reported.
        tried = ::dlerror();
    }
    l.error = tried.empty() ? std::string(what) + " " + fileName + " is missing"
                            : std::string(what) + " does not load: " + tried;
    return l;
}

void* SymbolOf(const Loaded& loaded, const char* what, const char* name, std::string* error) {
    if (!loaded.handle) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    void* fn = ::dlsym(loaded.handle, name);
    if (!fn && error) *error = std::string(what) + " has no " + name;
    return fn;
}

}  // namespace

void* WindowModule::Symbol(const char* name, std::string* error) {
    // Initialised once, even with several threads calling. A failed load is not retried, and the
    // handle is never closed, so returned pointers stay usable.
    static const Loaded loaded = Load(kWindowFile, "the window module");
    return SymbolOf(loaded, "the window module", name, error);
}

void* HttpModule::Symbol(const char* name, std::string* error) {
    static const Loaded loaded = Load(kHttpFile, "the HTTP module");
    return SymbolOf(loaded, "the HTTP module", name, error);
}

}  // namespace engine
