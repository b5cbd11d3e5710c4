#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/sdk/SqliteFile.h"

namespace sdk {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
    std::string id, name, description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    int64_t id = 0;
    std::string channelId, title, text, smallIcon, largeIcon;
    int number = 0;
    std::chrono::system_clock::time_point fireTime;
};

// The platform's local-notification service: notifications scheduled for a time, kept in
// their own SQLite file in the data folder (reminders.db) so they survive a restart, and shown
// once when due: as a desktop notification where a notification service runs (libnotify),
// otherwise as a log line. While the game runs the service system delivers what is due;
// `tavrik reminders --deliver` does it for a game that is closed.
class LocalNotifications {
public:
    static constexpr const char* kFileName = "reminders.db";

    // The store of the data folder (ServiceFiles), opened again when that folder changed.
    static LocalNotifications& Shared();
    static void ResetShared();

    // An empty path keeps everything in memory; a throwaway file is never synced.
    explicit LocalNotifications(const std::filesystem::path& file, bool throwaway = false);

    void RegisterChannel(const NotificationChannel& channel);
    std::vector<NotificationChannel> Channels() const;
    void CancelAllScheduled();
    // Forgets the notifications already shown (the desktop's own list is the desktop's).
    void CancelAllDisplayed();
    // Returns the new notification's id.
    int64_t Schedule(const LocalNotification& notification);
    // What is still to be shown, soonest first.
    std::vector<LocalNotification> Scheduled() const;
    // Shows every scheduled notification due by `now`, each once (two processes delivering
    // from one file never both show one). Returns how many were shown.
    int DeliverDue(std::chrono::system_clock::time_point now);

    // How a due notification is shown: the desktop, else the log. Tests replace it.
    using Shower = std::function<void(const LocalNotification&)>;
    void SetShower(Shower shower) { shower_ = std::move(shower); }
    static void ShowOnDesktopOrLog(const LocalNotification& notification);

    // The scheduled notifications of a store on disk, for a tool: nothing is created.
    static std::variant<std::vector<LocalNotification>, std::string> ReadScheduled(
        const std::filesystem::path& file);

    const std::filesystem::path& File() const { return db_->File(); }

private:
    static std::vector<LocalNotification> Query(SqliteFile& db);

    std::unique_ptr<SqliteFile> db_;
    Shower shower_ = ShowOnDesktopOrLog;
};

}  // namespace sdk
