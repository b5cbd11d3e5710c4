/*
 * Keeps analytics events in SQLite through one writer thread that owns opening and writing, while
 * callers only queue events or wait for results. Append puts an event in the queue, WriterLoop
 * takes the whole queue as one batch, and WriteBatch stores it in a single transaction. The
 * counters appended_ and committed_ let Flush tell when its events are settled. mutex_ covers the
 * queue and flags, dbMutex_ the database work, and the two are never held together, so appending
 * does not wait for a transaction. Code that uses db_ or installId_ must first wait on opened_,
 * directly or by running on the writer after Open.
 */
#include "platform/sdk/AnalyticsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/engine/Log.h"
#include "platform/sdk/MainThreadQueue.h"

namespace sdk {

namespace {

constexpr const char* kWhat = "Analytics store";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, timestamp_us INTEGER NOT NULL,"
    " name TEXT NOT NULL, session_id INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_by_time ON events(timestamp_us);"
    "CREATE TABLE IF NOT EXISTS event_params(event_id INTEGER NOT NULL, position INTEGER NOT "
    "NULL, key TEXT NOT NULL, int_value INTEGER, double_value REAL, string_value TEXT,"
    " PRIMARY KEY(event_id, position));";

// A batch goes to disk this often, or as soon as this many events wait.
constexpr auto kBatchInterval = std::chrono::milliseconds(250);
// This is a threshold for waking the writer and not a cap: if 70 events wait, all 70 go into one
// transaction.
constexpr size_t kBatchSize = 64;
constexpr auto kRetryInterval = std::chrono::seconds(1);

// Four random 32-bit values become eight zero-padded hex digits each, so the id always has 32
// characters; 0x1f, for instance, adds "0000001f". The buffer's ninth byte holds the terminating
// zero.
std::string NewInstallId() {
    std::random_device rd;
    std::string id;
    char buf[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(rd()));
        id += buf;
    }
    return id;
}

// SQLite returns a null pointer for a NULL column, which must not reach the std::string
// constructor. The text is copied because SQLite's pointer does not outlive the next step.
std::string Text(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// Owns a prepared statement for one scope. A failed prepare leaves `st` null, so callers test the
// object before binding; finalizing null does nothing.
struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Statement() { sqlite3_finalize(st); }
    explicit operator bool() const { return st != nullptr; }
};

}  // namespace

AnalyticsStore::AnalyticsStore() {
    Start();
}

AnalyticsStore::AnalyticsStore(const std::filesystem::path& file, bool throwaway)
    : file_(file), throwaway_(throwaway) {
    Start();
}

AnalyticsStore::~AnalyticsStore() {
    {
        // The flag is set under the mutex so that the writer cannot miss it between testing its
        // condition and going to sleep. The join then lasts until the writer has made its final
        // attempt at the queue.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void AnalyticsStore::Start() {
    std::promise<void> opened;
    // The future is taken before the promise moves into the thread, so InstallId, InMemory and
    // Read can wait on it at once.
    opened_ = opened.get_future().share();
    writer_ = std::thread([this, opened = std::move(opened)]() mutable {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return openWanted_ || stopping_; });
            // openWanted_ is tested before stopping_ matters: a store destroyed right after its
            // first event still opens its file and writes that event.
            if (!openWanted_) {  // nothing was ever logged: no file is made
                writerDone_ = true;
                return;
            }
        }
        Open();
        opened.set_value();
        WriterLoop();
    });
}

// Asks the writer to open the database without queueing an event. Callers that then wait on
// opened_ need this first, or they would wait for an event that may never come.
void AnalyticsStore::WantOpen() {
    {
        std::lock_guard lock(mutex_);
        if (openWanted_) return;
        openWanted_ = true;
    }
    wake_.notify_all();
}

// On the writer thread: opening, checking and perhaps replacing the file takes longer than a
// frame, and the game's first event should not wait for it.
void AnalyticsStore::Open() {
    auto toMainThread = [](const std::string& line) {
        MainThreadQueue::Post([line] { engine::Log::Error(line); });
    };
    auto db = std::make_unique<SqliteFile>(file_, kWhat, kSchema, throwaway_, toMainThread);
    std::string id = InstallIdOf(*db);
    // Only a database without an id gets a new one, so the id stays the same from run to run.
    if (id.empty()) {
        id = NewInstallId();
        Statement st(db->Db(), "INSERT OR REPLACE INTO meta(key, value) VALUES('install_id', ?)");
        if (st) {
            sqlite3_bind_text(st.st, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st.st);
        }
    }
    // The finished database and id are published together, before Start fulfils the promise. The
    // slow work above runs without dbMutex_, since nobody else can see the local `db` yet.
    std::lock_guard lock(dbMutex_);
    db_ = std::move(db);
    installId_ = std::move(id);
}

const std::string& AnalyticsStore::InstallId() {
    WantOpen();
    opened_.wait();
    return installId_;
}

bool AnalyticsStore::InMemory() {
    WantOpen();
    opened_.wait();
    return db_->InMemory();
}

void AnalyticsStore::Append(AnalyticsEvent event) {
    bool wake;
    {
        std::lock_guard lock(mutex_);
        wake = !openWanted_;  // the first event has the writer open the file
        openWanted_ = true;
        queue_.push_back(std::move(event));
        ++appended_;
        // With 10000 events waiting, one more pushes out the oldest. Counting it in committed_
        // keeps that counter able to reach appended_.
        if (queue_.size() > kMaxQueued) {
            queue_.pop_front();
            ++committed_;  // counted as settled, so a flush never waits for it
        }
        wake = wake || queue_.size() >= kBatchSize;
    }
    // Short of a full batch the writer comes by on its own at the next interval; waking it
    // for each event costs the frame a system call and the writer a pointless turn.
    if (wake) wake_.notify_all();
}

bool AnalyticsStore::Flush() {
    std::unique_lock lock(mutex_);
    // Only events appended before this call count, so later ones cannot prolong the wait.
    const uint64_t target = appended_;
    const uint64_t attemptsBefore = attempts_;
    flushWanted_ = true;
    wake_.notify_all();
    // A failure ends the wait only if an attempt finished after the call began; an older failure
    // is not enough. While writes are failing, this can therefore last through the writer's retry
    // pause.
    written_.wait(lock, [&] {
        return committed_ >= target || (lastWriteFailed_ && attempts_ > attemptsBefore) ||
               writerDone_;
    });
    return committed_ >= target;
}

std::vector<AnalyticsEvent> AnalyticsStore::Read(std::optional<int64_t> sinceMicros) {
    WantOpen();
    opened_.wait();
    // The result is ignored: if the write fails, the events already stored are still returned,
    // without those that remain queued.
    Flush();
    std::lock_guard db(dbMutex_);
    return Query(*db_, sinceMicros);
}

void AnalyticsStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, kBatchInterval,
                       [&] { return stopping_ || flushWanted_ || queue_.size() >= kBatchSize; });
        // Flush requests and stopping are settled only once the queue is empty, so a stopping
        // writer first tries to write what is left.
        if (queue_.empty()) {
            flushWanted_ = false;
            written_.notify_all();
            if (stopping_) break;
            continue;
        }
        std::vector<AnalyticsEvent> batch(std::make_move_iterator(queue_.begin()),
                                          std::make_move_iterator(queue_.end()));
        queue_.clear();
        // Appending goes on during the disk work. New events gather in the emptied queue, behind
        // the batch that was taken out.
        lock.unlock();
        std::string error;
        bool ok;
        {
            std::lock_guard db(dbMutex_);
            ok = WriteBatch(batch, &error);
        }
        lock.lock();
        ++attempts_;
        if (ok) {
            committed_ += batch.size();
            lastWriteFailed_ = false;
        } else {
            // back in front, in their order, for the next try
            for (auto it = batch.rbegin(); it != batch.rend(); ++it)
                queue_.push_front(std::move(*it));
            while (queue_.size() > kMaxQueued) {
                queue_.pop_front();
                ++committed_;
            }
            // Only the first failure in a row is logged; a successful write clears the flag, so a
            // later spell of failures is reported again.
            if (!lastWriteFailed_) {
                std::string line = std::string(kWhat) + " " + file_.string() +
                                   ": events could not be written (" + error +
                                   "); they stay queued";
                MainThreadQueue::Post([line] { engine::Log::Error(line); });
            }
            lastWriteFailed_ = true;
        }
        written_.notify_all();
        if (!ok) {
            // When stopping, a failed attempt is the last one, so closing the store does not retry
            // for ever on a failing disk.
            if (stopping_) break;
            // Without this pause a queue of 64 or more would satisfy the wait at the top at once,
            // and the loop would spin on the failing disk. Only stopping cuts it short.
            wake_.wait_for(lock, kRetryInterval, [&] { return stopping_; });
        }
    }
    writerDone_ = true;
    written_.notify_all();
}

bool AnalyticsStore::WriteBatch(std::vector<AnalyticsEvent>& batch, std::string* error) {
    sqlite3* db = db_->Db();
    // IMMEDIATE takes the write lock at the start, so a conflict with another writer shows up
    // before anything is inserted.
    if (!db_->Exec("BEGIN IMMEDIATE", error)) return false;
    Statement ev(db, "INSERT INTO events(timestamp_us, name, session_id) VALUES(?, ?, ?)");
    Statement par(db,
                  "INSERT INTO event_params(event_id, position, key, int_value, double_value, "
                  "string_value) VALUES(?, ?, ?, ?, ?, ?)");
    bool ok = ev && par;
    for (auto e = batch.begin(); ok && e != batch.end(); ++e) {
        sqlite3_bind_int64(ev.st, 1, e->timestampMicros);
        sqlite3_bind_text(ev.st, 2, e->name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(ev.st, 3, e->sessionId);
        ok = sqlite3_step(ev.st) == SQLITE_DONE;
        sqlite3_reset(ev.st);
        // The id is read before the parameters go in, because their inserts change SQLite's last
        // row id too.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
        for (size_t i = 0; ok && i < e->params.size(); ++i) {
            const AnalyticsParameter& p = e->params[i];
            // Resetting a statement keeps its bindings. Without clearing, a string after an
            // integer would still carry the old int_value, and Query would read it back as that
            // integer.
            sqlite3_clear_bindings(par.st);
            sqlite3_bind_int64(par.st, 1, id);
            sqlite3_bind_int64(par.st, 2, static_cast<sqlite3_int64>(i));
            sqlite3_bind_text(par.st, 3, p.name.c_str(), -1, SQLITE_TRANSIENT);
            if (auto* n = std::get_if<int64_t>(&p.value))
                sqlite3_bind_int64(par.st, 4, *n);
            else if (auto* d = std::get_if<double>(&p.value))
                sqlite3_bind_double(par.st, 5, *d);
            else
                sqlite3_bind_text(par.st, 6, std::get<std::string>(p.value).c_str(), -1,
                                  SQLITE_TRANSIENT);
            ok = sqlite3_step(par.st) == SQLITE_DONE;
            sqlite3_reset(par.st);
        }
    }
    if (ok && db_->Exec("COMMIT", error)) return true;
    if (error && error->empty()) *error = sqlite3_errmsg(db);
    // Undoing the whole batch matters because WriterLoop queues all of it again; rows left behind
    // would be stored twice on the next try.
    db_->Exec("ROLLBACK");
    return false;
}

std::vector<AnalyticsEvent> AnalyticsStore::Query(SqliteFile& db, std::optional<int64_t> since) {
    std::vector<AnalyticsEvent> out;
    Statement st(db.Db(),
                 "SELECT e.id, e.timestamp_us, e.name, e.session_id, p.key, p.int_value,"
                 " p.double_value, p.string_value, p.key IS NOT NULL FROM events e"
                 " LEFT JOIN event_params p ON p.event_id = e.id"
                 " WHERE e.timestamp_us >= ? ORDER BY e.id, p.position");
    if (!st) return out;
    // Without a lower bound the smallest 64-bit value lets every timestamp through.
    sqlite3_bind_int64(st.st, 1, since.value_or(INT64_MIN));
    sqlite3_int64 current = -1;
    while (sqlite3_step(st.st) == SQLITE_ROW) {
        const sqlite3_int64 id = sqlite3_column_int64(st.st, 0);
        // The join gives one row per parameter, ordered by event, so a new id starts a new event.
        // An event with three parameters yields three rows but is added once; -1 matches none of
        // the ids SQLite assigns here.
        if (id != current) {
            current = id;
            AnalyticsEvent e;
            e.timestampMicros = sqlite3_column_int64(st.st, 1);
            e.name = Text(st.st, 2);
            e.sessionId = sqlite3_column_int64(st.st, 3);
            out.push_back(std::move(e));
        }
        if (!sqlite3_column_int(st.st, 8)) continue;  // an event without parameters
        AnalyticsParameter p;
        p.name = Text(st.st, 4);
        // The first value column that is not NULL decides the type, mirroring how WriteBatch fills
        // one of the three.
        if (sqlite3_column_type(st.st, 5) != SQLITE_NULL)
            p.value = static_cast<int64_t>(sqlite3_column_int64(st.st, 5));
        else if (sqlite3_column_type(st.st, 6) != SQLITE_NULL)
            p.value = sqlite3_column_double(st.st, 6);
        else
            p.value = Text(st.st, 7);
        out.back().params.push_back(std::move(p));
    }
    return out;
}

std::string AnalyticsStore::InstallIdOf(SqliteFile& db) {
    Statement st(db.Db(), "SELECT value FROM meta WHERE key = 'install_id'");
    if (st && sqlite3_step(st.st) == SQLITE_ROW) return Text(st.st, 0);
    return {};
}

// Works on its own read-only connection, with no store object or writer thread. The variant holds
// the error text when the file cannot be opened.
std::variant<AnalyticsStore::Contents, std::string> AnalyticsStore::ReadFile(
    const std::filesystem::path& file, std::optional<int64_t> sinceMicros) {
    std::string error;
    auto db = SqliteFile::OpenReadOnly(file, "analytics store", &error);
    if (!db) return error;
    Contents c;
    c.installId = InstallIdOf(*db);
    c.events = Query(*db, sinceMicros);
    return c;
}

}  // namespace sdk
