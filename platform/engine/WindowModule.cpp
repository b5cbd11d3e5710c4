#include "platform/engine/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr const char* kFileName = "libtavrik_window.so";

struct Loaded {
    void* handle = nullptr;
    std::string error;
};

// Where an install puts it (../lib/tavrik from the executable), beside the executable (a copied
// build), and, for a program that still lives in its build tree, where the build put it. An
// installed copy never reaches back into the build tree, even on the machine that built it.
std::vector<std::filesystem::path> Candidates() {
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return paths;
    const std::filesystem::path dir = exe.parent_path();
    paths.push_back((dir / ".." / "lib" / "tavrik" / kFileName).lexically_normal());
    paths.push_back(dir / kFileName);
#if defined(TAVRIK_BUILD_DIR) && defined(TAVRIK_WINDOW_MODULE)
    const auto build = std::filesystem::weakly_canonical(TAVRIK_BUILD_DIR, ec);
    const auto inside = dir.lexically_relative(build);
    if (!ec && !build.empty() && !inside.empty() && *inside.begin() != "..")
        paths.push_back(TAVRIK_WINDOW_MODULE);
#endif
    return paths;
}

Loaded Load() {
    Loaded l;
    std::error_code ec;
    std::string tried;
    for (const std::filesystem::path& path : Candidates()) {
        if (!std::filesystem::exists(path, ec)) continue;
        l.handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (l.handle) return l;
        tried = ::dlerror();
    }
    l.error = tried.empty() ? std::string("the window module ") + kFileName + " is missing"
                            : "the window module does not load: " + tried;
    return l;
}

}  // namespace

void* WindowModule::Symbol(const char* name, std::string* error) {
    static const Loaded loaded = Load();
    if (!loaded.handle) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    void* fn = ::dlsym(loaded.handle, name);
    if (!fn && error) *error = std::string("the window module has no ") + name;
    return fn;
}

}  // namespace engine
