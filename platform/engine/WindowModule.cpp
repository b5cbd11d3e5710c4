#include "platform/engine/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kFileName = "libtavrik_window.so";

struct Loaded {
    void* handle = nullptr;
    std::string error;
};

// Beside the executable first (a copied build), then where the build put it.
Loaded Load() {
    Loaded l;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string tried;
    for (const std::filesystem::path& path :
         {ec ? std::filesystem::path() : exe.parent_path() / kFileName,
          std::filesystem::path(TAVRIK_WINDOW_MODULE)}) {
        if (path.empty() || !std::filesystem::exists(path, ec)) continue;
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
