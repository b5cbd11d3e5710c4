/*
 * Opens a SQLite store, checks it and falls back step by step: the file itself, a fresh file after
 * the bad one is moved aside, then a database in memory. OpenAt does each attempt and leaves db_
 * null when it fails, which Exec and the destructor rely on. OpenReadOnly uses the same OpenAt but
 * has no fallback.
 */
#include "platform/sdk/SqliteFile.h"

#include <sqlite3.h>

#include <chrono>

#include "platform/engine/Log.h"

namespace sdk {

using engine::Log;

SqliteFile::SqliteFile(std::filesystem::path file, std::string what, std::string schema,
                       bool throwaway, Report report)
    : file_(std::move(file)),
      what_(std::move(what)),
      schema_(std::move(schema)),
      throwaway_(throwaway),
      report_(std::move(report)) {
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (!file_.empty()) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        if (OpenAt(file_, kFlags)) return;
        // A file that is there but will not open is treated as damaged; if none exists, there is
        // nothing to move and a second try would fare no better.
        if (std::filesystem::exists(file_, ec)) {
            MoveAside();
            if (OpenAt(file_, kFlags)) return;
        }
        Error(what_ + " " + file_.string() + " could not be created; it is kept in memory only");
    }
    // An empty path comes straight here with no error line. After a failure file_ keeps the path
    // that was asked for, so InMemory() is what tells the two apart.
    inMemory_ = true;
    OpenAt(":memory:", kFlags);
}

SqliteFile::~SqliteFile() {
    // SQLite refuses to close a connection with unfinalized statements, so users of Db() must
    // finalize theirs first.
    if (db_) sqlite3_close(db_);
}

std::unique_ptr<SqliteFile> SqliteFile::OpenReadOnly(const std::filesystem::path& file,
                                                     std::string what, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (error) *error = file.string() + ": no such store";
        return nullptr;
    }
    // The default constructor is private, out of reach of std::make_unique.
    std::unique_ptr<SqliteFile> store(new SqliteFile());
    store->file_ = file;
    store->what_ = std::move(what);
    if (!store->OpenAt(file, SQLITE_OPEN_READONLY)) {
        if (error) *error = file.string() + ": not a readable " + store->what_;
        return nullptr;
    }
    return store;
}

bool SqliteFile::Exec(const char* sql, std::string* error) {
    if (!db_) {
        if (error) *error = "the store is not open";
        return false;
    }
    char* msg = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    // Copied before the free below, as SQLite owns the message; sqlite3_free accepts null.
    if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}

bool SqliteFile::OpenAt(const std::filesystem::path& file, int flags) {
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails, and it still has to be
        // closed.
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // These stores hold nothing a power loss must not take (events to send, reminders to
    // show): a write-ahead log synced only at its checkpoints spares every commit its syncs,
    // and a crash of the game still loses nothing that was committed. A throwaway file is not
    // synced at all and keeps its journal in memory, rather than in two more files.
    if (!(flags & SQLITE_OPEN_READONLY) &&
        (!Exec(throwaway_ ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL") ||
         !Exec(throwaway_ ? "PRAGMA journal_mode=MEMORY" : "PRAGMA journal_mode=WAL"))) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // A damaged file can open and even answer a first query; check it properly.
    sqlite3_stmt* check = nullptr;
    // A sound database gives the single row "ok"; a damaged one gives a description of a problem,
    // so the first row decides.
    bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    // Must come before the close below, which would fail with the statement still open.
    sqlite3_finalize(check);
    // The schema runs last, so it is not applied to a file that failed the check.
    if (ok && !(flags & SQLITE_OPEN_READONLY) && !schema_.empty()) ok = Exec(schema_.c_str());
    if (!ok) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    return ok;
}

void SqliteFile::MoveAside() {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::filesystem::path aside = file_;
    // Appends to the file name: at second 1700000000, events.db becomes
    // events.db.corrupt-1700000000.
    aside += ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    // SQLite finds these by the database's name, so one left behind could be taken for the fresh
    // file's own journal. A missing one is no error.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path side = file_;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
    Error(what_ + " " + file_.string() + " is not readable; moved aside to " + aside.string() +
          " and started a fresh store");
}

void SqliteFile::Error(const std::string& line) const {
    if (report_)
        report_(line);
    else
        Log::Error(line);
}

}  // namespace sdk
