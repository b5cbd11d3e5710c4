/*
 * Stores reminders as rows in SQLite and shows them when they fall due. Schedule inserts a row in
 * state 'scheduled', Query reads such rows in firing order, and DeliverDue moves each due one to
 * 'shown' before passing it to the shower. Cancelling and clearing change the state and keep the
 * row. Inserts, claims and reads go through Statement, which turns a missing database or SQL that
 * did not prepare into a failed run or an empty list.
 */
#include "platform/sdk/LocalNotifications.h"

#include <sqlite3.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/DesktopNotifier.h"
#include "platform/sdk/ServiceFiles.h"

namespace sdk {

namespace {

// notifications.id is SQLite's rowid under another name, so an insert that leaves it out gets a
// number, and sqlite3_last_insert_rowid returns it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS channels(id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL,"
    " description TEXT NOT NULL, importance INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications(id INTEGER PRIMARY KEY, channel_id TEXT NOT NULL,"
    " title TEXT NOT NULL, text TEXT NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT "
    "NULL, number INTEGER NOT NULL, fire_time_us INTEGER NOT NULL, state TEXT NOT NULL);";

using Clock = std::chrono::system_clock;

int64_t ToMicros(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

Clock::time_point FromMicros(int64_t us) {
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(us)));
}

// Copies the column, because SQLite's pointer dies at the next step or finalize; SQL NULL becomes
// an empty string.
std::string Text(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// Owns one prepared statement for its scope. With st null, SQLite's bind calls just return an
// error and finalize does nothing, so callers need only check Run or the bool.
struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    }
    ~Statement() { sqlite3_finalize(st); }
    explicit operator bool() const { return st != nullptr; }
    void Bind(int i, const std::string& s) {
        sqlite3_bind_text(st, i, s.c_str(), -1, SQLITE_TRANSIENT);
    }
    void Bind(int i, int64_t v) { sqlite3_bind_int64(st, i, v); }
    // True only for a statement that finishes in its first step, as these INSERTs and UPDATEs do;
    // a SELECT that finds a row gives SQLITE_ROW.
    bool Run() { return st && sqlite3_step(st) == SQLITE_DONE; }
};

struct SharedState {
    std::unique_ptr<LocalNotifications> service;
    std::filesystem::path file;
};
SharedState& Slot() {
    static SharedState s;
    return s;
}

}  // namespace

// Opens a new store when the path differs from the last one, which destroys the old object:
// references kept from earlier calls dangle, and a shower set on it is lost.
LocalNotifications& LocalNotifications::Shared() {
    SharedState& s = Slot();
    std::filesystem::path file = ServiceFiles::PathOf(kFileName);
    if (!s.service || file != s.file) {
        s.service = std::make_unique<LocalNotifications>(file, ServiceFiles::Throwaway());
        s.file = file;
    }
    return *s.service;
}

void LocalNotifications::ResetShared() {
    Slot().service.reset();
    Slot().file.clear();
}

LocalNotifications::LocalNotifications(const std::filesystem::path& file, bool throwaway)
    : db_(std::make_unique<SqliteFile>(file, "Reminder store", kSchema, throwaway)) {}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    Statement st(db_->Db(),
                 "INSERT OR REPLACE INTO channels(id, name, description, importance) VALUES(?, ?, "
                 "?, ?)");
    st.Bind(1, channel.id);
    st.Bind(2, channel.name);
    st.Bind(3, channel.description);
    st.Bind(4, static_cast<int64_t>(channel.importance));
    if (!st.Run())
        engine::Log::Error("Reminder store: the channel " + channel.id + " was not saved");
}

std::vector<NotificationChannel> LocalNotifications::Channels() const {
    std::vector<NotificationChannel> out;
    Statement st(db_->Db(), "SELECT id, name, description, importance FROM channels ORDER BY id");
    while (st && sqlite3_step(st.st) == SQLITE_ROW)
        out.push_back({Text(st.st, 0), Text(st.st, 1), Text(st.st, 2),
                       static_cast<NotificationImportance>(sqlite3_column_int(st.st, 3))});
    return out;
}

void LocalNotifications::CancelAllScheduled() {
    db_->Exec("UPDATE notifications SET state = 'cancelled' WHERE state = 'scheduled'");
}

void LocalNotifications::CancelAllDisplayed() {
    db_->Exec("UPDATE notifications SET state = 'cleared' WHERE state = 'shown'");
}

// Ignores n.id, since the table hands out the id. A return of 0 means the row was not saved.
int64_t LocalNotifications::Schedule(const LocalNotification& n) {
    Statement st(db_->Db(),
                 "INSERT INTO notifications(channel_id, title, text, small_icon, large_icon, "
                 "number, fire_time_us, state) VALUES(?, ?, ?, ?, ?, ?, ?, 'scheduled')");
    st.Bind(1, n.channelId);
    st.Bind(2, n.title);
    st.Bind(3, n.text);
    st.Bind(4, n.smallIcon);
    st.Bind(5, n.largeIcon);
    st.Bind(6, static_cast<int64_t>(n.number));
    st.Bind(7, ToMicros(n.fireTime));
    if (!st.Run()) {
        engine::Log::Error("Reminder store: the reminder \"" + n.title + "\" was not saved");
        return 0;
    }
    return sqlite3_last_insert_rowid(db_->Db());
}

// DeliverDue relies on this order, as it stops at the first row in the future; equal times come in
// id order.
std::vector<LocalNotification> LocalNotifications::Query(SqliteFile& db) {
    std::vector<LocalNotification> out;
    Statement st(db.Db(),
                 "SELECT id, channel_id, title, text, small_icon, large_icon, number, fire_time_us"
                 " FROM notifications WHERE state = 'scheduled' ORDER BY fire_time_us, id");
    while (st && sqlite3_step(st.st) == SQLITE_ROW) {
        LocalNotification n;
        n.id = sqlite3_column_int64(st.st, 0);
        n.channelId = Text(st.st, 1);
        n.title = Text(st.st, 2);
        n.text = Text(st.st, 3);
        n.smallIcon = Text(st.st, 4);
        n.largeIcon = Text(st.st, 5);
        n.number = sqlite3_column_int(st.st, 6);
        n.fireTime = FromMicros(sqlite3_column_int64(st.st, 7));
        out.push_back(std::move(n));
    }
    return out;
}

std::vector<LocalNotification> LocalNotifications::Scheduled() const {
    return Query(*db_);
}

int LocalNotifications::DeliverDue(std::chrono::system_clock::time_point now) {
    int shown = 0;
    for (const LocalNotification& n : Query(*db_)) {
        // With rows at 10:00, 11:00 and 12:00 and now at 11:00, the first two are shown and the
        // third ends the loop.
        if (n.fireTime > now) break;
        // claim it first: whoever changes the row shows it
        Statement claim(db_->Db(),
                        "UPDATE notifications SET state = 'shown' WHERE id = ? AND state = "
                        "'scheduled'");
        claim.Bind(1, n.id);
        // Run is tested first because sqlite3_changes may still hold an earlier statement's count
        // after a failed one. A count of 0 means the row left 'scheduled' since Query read it,
        // through another process or a cancel.
        if (!claim.Run() || sqlite3_changes(db_->Db()) != 1) continue;
        // The row is already 'shown' here, so a crash before the display loses the reminder rather
        // than repeating it.
        if (shower_) shower_(n);
        ++shown;
    }
    return shown;
}

void LocalNotifications::ShowOnDesktopOrLog(const LocalNotification& n) {
    std::string icon;
    if (auto file = engine::Resources::FindFile(n.largeIcon, ".png")) icon = file->string();
    std::string why = "no notification service";
    if (DesktopNotifier::ServiceRunning()) {
        if (DesktopNotifier::Show(n.title, n.text, icon, &why)) {
            engine::Log::Info("Reminder shown on the desktop: " + n.title);
            return;
        }
        why = "the notification service refused it: " + why;
    }
    engine::Log::Info("Reminder (" + why + "): " + n.title + ": " + n.text);
}

// Holds the list on success, or the reason as a string when the store cannot be opened.
std::variant<std::vector<LocalNotification>, std::string> LocalNotifications::ReadScheduled(
    const std::filesystem::path& file) {
    std::string error;
    auto db = SqliteFile::OpenReadOnly(file, "reminder store", &error);
    if (!db) return error;
    return Query(*db);
}

}  // namespace sdk
