/*
 * Lists the reminders stored in the data folder, or delivers them. Both paths work on the same
 * file: listing reads it through ReadScheduled and prints a line per reminder, while delivering
 * opens the store, shows what is due and, when asked to wait, loops until nothing is scheduled. A
 * missing file ends either path with 0, and a file that cannot be read makes the listing return 1.
 */
#include "app/RemindersCommand.h"

#include <chrono>
#include <ctime>
#include <ostream>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/LocalNotifications.h"

namespace tavrik {

namespace {

using Clock = std::chrono::system_clock;

// A waiting deliverer looks at the store this often, so a reminder moved by the game is
// followed.
constexpr auto kLookAgain = std::chrono::seconds(30);

std::string TimeText(Clock::time_point t) {
    std::time_t c = Clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&c, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

int RunReminders(const AppOptions& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dir =
        options.dataDir.empty() ? prefs::DefaultDataDir() : std::filesystem::path(options.dataDir);
    const std::filesystem::path file = dir / sdk::LocalNotifications::kFileName;
    std::error_code ec;

    if (options.deliver) {
        // The error_code overload gives false on a failed check instead of throwing, so that case
        // also ends here, even with waiting on.
        if (!std::filesystem::exists(file, ec)) return 0;
        engine::Log::SetConsoleMinLevel(engine::LogLevel::Info);
        sdk::LocalNotifications store(file);
        for (;;) {
            store.DeliverDue(Clock::now());
            auto pending = store.Scheduled();
            if (!options.wait || pending.empty()) return 0;
            // A reminder ten minutes off gives a sleep of 30 seconds, one 5 seconds off a sleep of
            // 5. The empty check above must come first, since front() needs an element.
            auto next = std::min(pending.front().fireTime, Clock::now() + kLookAgain);
            std::this_thread::sleep_until(next);
        }
    }

    if (!std::filesystem::exists(file, ec)) {
        out << "No reminders scheduled (" << file.string() << " does not exist)\n";
        return 0;
    }
    auto read = sdk::LocalNotifications::ReadScheduled(file);
    if (auto* why = std::get_if<std::string>(&read)) {
        err << "tavrik reminders: " << *why << "\n";
        return 1;
    }
    const auto& scheduled = std::get<std::vector<sdk::LocalNotification>>(read);
    if (scheduled.empty()) {
        out << "No reminders scheduled\n";
        return 0;
    }
    for (const auto& n : scheduled)
        out << TimeText(n.fireTime) << "  [" << n.channelId << "]  " << n.title << ": " << n.text
            << "\n";
    return 0;
}

}  // namespace tavrik
