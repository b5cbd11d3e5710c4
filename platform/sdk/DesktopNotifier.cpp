#include "platform/sdk/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>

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

bool Init() {
    static bool ok = notify_init("Tavrik");
    return ok;
}

}  // namespace

bool DesktopNotifier::ServiceRunning() {
    if (!HasSessionBus() || !Init()) return false;
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    const bool running = notify_get_server_info(&name, &vendor, &version, &spec);
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(spec);
    return running;
}

bool DesktopNotifier::Show(const std::string& title, const std::string& text,
                           const std::string& icon, std::string* error) {
    if (!HasSessionBus()) {
        if (error) *error = "no session bus";
        return false;
    }
    if (!Init()) {
        if (error) *error = "libnotify did not start";
        return false;
    }
    NotifyNotification* n =
        notify_notification_new(title.c_str(), text.c_str(), icon.empty() ? nullptr : icon.c_str());
    GError* gerror = nullptr;
    const bool shown = notify_notification_show(n, &gerror);
    if (!shown && error) *error = gerror ? gerror->message : "the notification service refused it";
    if (gerror) g_error_free(gerror);
    g_object_unref(G_OBJECT(n));
    return shown;
}

}  // namespace sdk
