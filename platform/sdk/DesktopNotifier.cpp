#include "platform/sdk/DesktopNotifier.h"

#include <dlfcn.h>
#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sdk {

namespace {

// A session bus is named in the environment, or sits at its usual place in the runtime
// folder. Without one libnotify would try to start a bus of its own.
bool HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime &&
           std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// libnotify (and the GLib and gdk-pixbuf under it) is loaded the first time a notification is
// asked for, so the game's many runs that never show one do not load those libraries at start.
// Only the header's types are used at build time; every call goes through these pointers.
struct Notify {
    decltype(&notify_init) init = nullptr;
    decltype(&notify_get_server_info) serverInfo = nullptr;
    decltype(&notify_notification_new) notificationNew = nullptr;
    decltype(&notify_notification_show) show = nullptr;
    decltype(&g_free) free = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    std::string error;  // why it could not be loaded or started; empty when it works
};

template <class Fn>
bool Bind(void* lib, const char* name, Fn* fn, std::string* error) {
    *fn = reinterpret_cast<Fn>(::dlsym(lib, name));
    if (!*fn && error->empty()) *error = std::string("libnotify has no ") + name;
    return *fn != nullptr;
}

Notify Load() {
    Notify n;
    void* lib = ::dlopen("libnotify.so.4", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) {
        const char* why = ::dlerror();
        n.error = std::string("libnotify is not installed (") + (why ? why : "not found") + ")";
        return n;
    }
    // The GLib functions come with libnotify's own dependencies, found through its handle.
    bool ok = Bind(lib, "notify_init", &n.init, &n.error);
    ok = Bind(lib, "notify_get_server_info", &n.serverInfo, &n.error) && ok;
    ok = Bind(lib, "notify_notification_new", &n.notificationNew, &n.error) && ok;
    ok = Bind(lib, "notify_notification_show", &n.show, &n.error) && ok;
    ok = Bind(lib, "g_free", &n.free, &n.error) && ok;
    ok = Bind(lib, "g_error_free", &n.errorFree, &n.error) && ok;
    ok = Bind(lib, "g_object_unref", &n.unref, &n.error) && ok;
    if (ok && !n.init("Tavrik")) n.error = "libnotify did not start";
    return n;
}

// Null, with the reason in *error, when libnotify cannot be used. The library stays loaded.
const Notify* Lib(std::string* error) {
    static const Notify notify = Load();
    if (notify.error.empty()) return &notify;
    if (error) *error = notify.error;
    return nullptr;
}

}  // namespace

bool DesktopNotifier::ServiceRunning() {
    if (!HasSessionBus()) return false;
    const Notify* lib = Lib(nullptr);
    if (!lib) return false;
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *protocolVersion = nullptr;
    const bool running = lib->serverInfo(&name, &vendor, &version, &protocolVersion);
    lib->free(name);
    lib->free(vendor);
    lib->free(version);
    lib->free(protocolVersion);
    return running;
}

bool DesktopNotifier::Show(const std::string& title, const std::string& text,
                           const std::string& icon, std::string* error) {
    if (!HasSessionBus()) {
        if (error) *error = "no session bus";
        return false;
    }
    const Notify* lib = Lib(error);
    if (!lib) return false;
    NotifyNotification* n =
        lib->notificationNew(title.c_str(), text.c_str(), icon.empty() ? nullptr : icon.c_str());
    GError* gerror = nullptr;
    const bool shown = lib->show(n, &gerror);
    if (!shown && error) *error = gerror ? gerror->message : "the notification service refused it";
    if (gerror) lib->errorFree(gerror);
    lib->unref(n);
    return shown;
}

}  // namespace sdk
