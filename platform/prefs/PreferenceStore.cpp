/*
 * Loads the readable rows of an SQLite table into memory, answers reads from there, and writes
 * changed keys back in one transaction. Opening goes through TryOpen: a damaged file is handed to
 * MoveAside and tried once more, while other failures end in Fail. Setters update current_ and
 * mark the key in changed_, or set cleared_ for a full wipe. Flush has Commit replay those marks
 * on the file and brings saved_ level only after that succeeds. PlayerPrefs holds one such store
 * for the whole process, and replacing it destroys the old one, which flushes first.
 */
#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/engine/Log.h"

namespace prefs {

using engine::Log;

namespace {
// Written to the kind column of every saved row, so changing a number makes existing files read
// back wrongly or be skipped.
constexpr int kInt = 0, kFloat = 1, kString = 2;

// `rc` and `error` are optional, and `error` is written only on failure. The message is allocated
// by SQLite, so it goes back through sqlite3_free, which accepts null.
bool Exec(sqlite3* db, const char* sql, int* rc = nullptr, std::string* error = nullptr) {
    char* msg = nullptr;
    int code = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc) *rc = code;
    if (code != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(code);
    sqlite3_free(msg);
    return code == SQLITE_OK;
}

// The article is part of the text because Get places it straight into its warning sentence.
const char* TypeName(const PreferenceStore::Value& v) {
    if (std::holds_alternative<int>(v)) return "an int";
    if (std::holds_alternative<float>(v)) return "a float";
    return "a string";
}

// A rename that never replaces an existing file, so two stores moved aside in the same second
// both survive. Falls back to a check and a plain rename where the file system cannot do it.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only these two codes mean the no-replace flag is not supported. Others, EEXIST above all, go
    // back to the caller, which uses EEXIST to try the next name.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    std::error_code ec;
    if (std::filesystem::exists(to, ec)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::filesystem::path WithSuffix(std::filesystem::path p, const std::string& suffix) {
    // += appends to the file name itself, where / would make a child path: "prefs.db" with "-wal"
    // gives "prefs.db-wal".
    p += suffix;
    return p;
}
}  // namespace

PreferenceStore::PreferenceStore() {
    Failure failure;
    // file_ stays empty here, which is what makes Name() say "(in memory)".
    if (!TryOpen(":memory:", &failure)) Fail(failure);
}

PreferenceStore::PreferenceStore(const std::filesystem::path& file)
    : PreferenceStore(file, Options{}) {}

PreferenceStore::PreferenceStore(const std::filesystem::path& file, Options options)
    : file_(file), options_(options) {
    Open();
}

PreferenceStore::~PreferenceStore() {
    // The flush needs the connection and its statements, so it comes before CloseDb. A store that
    // never opened is skipped, as Flush would only log an error for it.
    if (IsOpen() && HasUnsavedChanges()) Flush();
    CloseDb();
}

std::string PreferenceStore::Name() const {
    return file_.empty() ? std::string("(in memory)") : file_.string();
}

// Statements are finalized first because sqlite3_close refuses a connection that still has some.
// The pointers are nulled, so calling this again does nothing; state_ is left to the caller.
void PreferenceStore::CloseDb() {
    sqlite3_finalize(insert_);
    sqlite3_finalize(erase_);
    insert_ = erase_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Ends an open attempt for good. Setters and getters still work on the emptied maps afterwards,
// but Flush refuses, so nothing reaches the file.
void PreferenceStore::Fail(const Failure& failure) {
    CloseDb();
    current_.clear();
    saved_.clear();
    if (failure.fault == Fault::InUse) {
        state_ = State::InUse;
        problem_ =
            "the saved data in " + Name() + " is in use by another program (" + failure.why + ")";
    } else {
        state_ = State::Unreadable;
        problem_ = "the saved data in " + Name() + " cannot be used (" + failure.why + ")";
    }
    Log::Error("Preference store: " + problem_);
}

void PreferenceStore::Open() {
    std::error_code ec;
    // An error here is not checked: if the folder is missing, opening the database fails next and
    // reports it.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    Failure failure;
    if (TryOpen(file_.string(), &failure)) return;
    if (failure.fault != Fault::Damaged) {
        Fail(failure);
        return;
    }
    // Damaged, or not a database at all: keep it for inspection and start afresh.
    if (!MoveAside(failure.why)) return;
    if (!TryOpen(file_.string(), &failure)) {
        // A replacement that also reads as damaged is not moved aside again; it is reported as
        // unusable.
        if (failure.fault == Fault::Damaged) failure.fault = Fault::Unreadable;
        Fail(failure);
    }
}

bool PreferenceStore::MoveAside(const std::string& why) {
    CloseDb();
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    const std::string base = file_.string() + ".corrupt-" + std::to_string(stamp);
    std::filesystem::path aside;
    int err = EEXIST;
    // The first try uses the bare time stamp, later ones add a counter from 2: base, base-2,
    // base-3, up to base-999. Any result but EEXIST ends the loop, and if every name is taken err
    // is still EEXIST and the store fails.
    for (int n = 1; err == EEXIST && n < 1000; ++n) {
        aside = n == 1 ? base : base + "-" + std::to_string(n);
        err = RenameNoReplace(file_, aside);
    }
    if (err != 0) {
        Fail({Fault::Unreadable,
              "it " + why + " and could not be moved aside: " + std::strerror(err)});
        return false;
    }
    // The journal and write-ahead log belong to the damaged file: they go with it, or a fresh
    // store would replay them. The shared-memory index is rebuilt from them.
    std::error_code ec;
    for (const char* suffix : {"-wal", "-journal"}) {
        auto side = WithSuffix(file_, suffix);
        if (!std::filesystem::exists(side, ec)) continue;
        // Deleting the side file is the second choice when it cannot be renamed. If neither works
        // the open stops here, with the main file already moved aside.
        if (RenameNoReplace(side, WithSuffix(aside, suffix)) != 0 &&
            !std::filesystem::remove(side, ec)) {
            Fail({Fault::Unreadable,
                  "it " + why + "; its " + side.string() + " could not be moved aside"});
            return false;
        }
    }
    std::filesystem::remove(WithSuffix(file_, "-shm"), ec);
    Log::Error("Preference store " + file_.string() + " " + why + "; moved aside to " +
               aside.string() + " and started a fresh store");
    return true;
}

bool PreferenceStore::TryOpen(const std::string& path, Failure* failure) {
    current_.clear();
    saved_.clear();
    // `why` is taken by value because sqlite3_errmsg points into the connection that CloseDb is
    // about to close.
    auto fault = [&](int rc, std::string why) {
        // Extended result codes keep the primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT)
        // & 0xff is 5, SQLITE_BUSY.
        switch (rc & 0xff) {
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
                failure->fault = Fault::Damaged;
                why = "is damaged (" + why + ")";
                break;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                failure->fault = Fault::InUse;
                why += ", still busy after " + std::to_string(options_.busyTimeoutMs) + " ms";
                break;
            default:
                failure->fault = Fault::Unreadable;
        }
        failure->why = std::move(why);
        CloseDb();
        return false;
    };
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails; it carries the message and
    // must still be closed, which `fault` does.
    if (rc != SQLITE_OK) return fault(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    std::string err;
    // A save that reported success must survive a power loss: the write-ahead log is synced
    // at every commit (and, being appended to, costs one sync instead of a rewrite's several).
    // A store in a folder that is deleted when the run ends needs none of it: it is never
    // synced, and keeps its journal in memory rather than in two more files.
    if (!Exec(db_, options_.durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", &rc,
              &err) ||
        !Exec(db_, options_.durable ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=MEMORY", &rc,
              &err))
        return fault(rc, err);
    // A damaged file can open and even answer the first query; check it properly.
    sqlite3_stmt* check = nullptr;
    // The check yields the single row "ok" for a sound file, otherwise rows describing problems,
    // of which the first becomes the verdict.
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        err = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fault(rc, err);
    // The query itself succeeded, so rc is no error here; SQLITE_CORRUPT is passed by hand to have
    // the file classed as damaged.
    if (verdict != "ok") return fault(SQLITE_CORRUPT, verdict);
    // The write lock is taken once at open, so a store that another program is writing is
    // reported now rather than at the first save.
    if (!Exec(db_, "BEGIN IMMEDIATE", &rc, &err)) return fault(rc, err);
    // The value column has no declared type, so SQLite keeps integers, floats and text as they
    // were bound, and ReadRows can check them against kind.
    if (!Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
              "NULL, value)",
              &rc, &err) ||
        !Exec(db_, "COMMIT", &rc, &err)) {
        // Called without `rc` and `err`, so both still describe the original failure.
        Exec(db_, "ROLLBACK");
        return fault(rc, err);
    }
    // Success is SQLITE_DONE, the end of the rows, not SQLITE_OK.
    if ((rc = ReadRows(&err)) != SQLITE_DONE) return fault(rc, err);
    // A changed key's row is deleted and written anew rather than upserted: that also works on
    // a table made without the key constraint, and leaves no second row for the key behind.
    rc = sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                            &insert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
    if (rc != SQLITE_OK) return fault(rc, sqlite3_errmsg(db_));
    saved_ = current_;
    state_ = State::Open;
    problem_.clear();
    return true;
}

// Rows written by something else (an older build, a hand edit) may not fit: each one that
// cannot be read is skipped with a warning, and left in the file as it is.
int PreferenceStore::ReadRows(std::string* why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    auto text = [&](int col) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                           static_cast<size_t>(sqlite3_column_bytes(st, col)));
    };
    // Assigning through current_[key] means the last row read wins if a table without the key
    // constraint holds a key twice.
    auto readRow = [&] {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
            Log::Warning("Preference store " + Name() +
                         ": a row without a text key cannot be read and is skipped");
            return;
        }
        std::string key = text(0);
        // A kind that is not an integer becomes -1, which matches no branch and ends at the
        // warning.
        const int kind =
            sqlite3_column_type(st, 1) == SQLITE_INTEGER ? sqlite3_column_int(st, 1) : -1;
        const int type = sqlite3_column_type(st, 2);
        if (kind == kInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 i = sqlite3_column_int64(st, 2);
            // An integer too big for int is not cut down: 3000000000 exceeds 2147483647, so it
            // falls through to the warning.
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
                current_[key] = static_cast<int>(i);
                return;
            }
        } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            // SQLite integers are accepted as well, so a hand-entered 2 reads as 2.0f.
            current_[key] = static_cast<float>(sqlite3_column_double(st, 2));
            return;
        } else if (kind == kString && type == SQLITE_TEXT) {
            current_[key] = text(2);
            return;
        }
        Log::Warning("Preference store " + Name() + ": the value of " + key +
                     " cannot be read and is skipped");
    };
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            readRow();
    if (rc != SQLITE_DONE) *why = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return rc;
}

// Returns null for a missing key. The pointer leads into the map, so it holds only until that
// entry is erased or the map cleared.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key, View view) const {
    const Values& values = view == View::Saved ? saved_ : current_;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

template <class T>
T PreferenceStore::Get(std::string_view key, T fallback, View view, const char* typeName) const {
    const Value* v = Find(key, view);
    if (!v) return fallback;
    // The type must match exactly, with no conversion: GetFloat on a stored int 3 gives the
    // fallback, not 3.0f.
    if (const T* t = std::get_if<T>(v)) return *t;
    if (!mismatchReported_.contains(key)) {
        mismatchReported_.emplace(key);
        Log::Warning("Preference " + std::string(key) + " holds " + TypeName(*v) + " where " +
                     typeName + " is read; its default is used");
    }
    return fallback;
}

int PreferenceStore::GetInt(std::string_view key, int fallback, View view) const {
    return Get<int>(key, fallback, view, "an int");
}

float PreferenceStore::GetFloat(std::string_view key, float fallback, View view) const {
    return Get<float>(key, fallback, view, "a float");
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback,
                                       View view) const {
    return Get<std::string>(key, std::string(fallback), view, "a string");
}

// Writing an equal value marks nothing, so it causes no commit. Values of different types are
// never equal: SetFloat(key, 1) over an int 1 counts as a change.
void PreferenceStore::Put(std::string_view key, Value value) {
    auto it = current_.find(key);
    if (it == current_.end()) {
        current_.emplace(std::string(key), std::move(value));
    } else {
        if (it->second == value) return;
        it->second = std::move(value);
    }
    changed_.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return current_.find(key) != current_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = current_.find(key);
    if (it == current_.end()) return;
    current_.erase(it);
    // The key stays marked though it has no value any more; Commit reads that combination as
    // "delete the row".
    changed_.emplace(key);
}

void PreferenceStore::DeleteAll() {
    current_.clear();
    // Earlier marks are covered by the full wipe. Keys set after this are marked anew and inserted
    // after the wipe in the same commit.
    changed_.clear();
    cleared_ = true;
}

// Replays the wipe and the marked keys in one transaction but leaves the marks to Flush, so a
// failed save can be repeated. `error` must not be null.
bool PreferenceStore::Commit(std::string* error) {
    int rc = SQLITE_OK;
    // Takes the write lock up front, waiting up to the busy timeout. If that fails no transaction
    // has begun, so there is nothing to roll back.
    if (!Exec(db_, "BEGIN IMMEDIATE", &rc, error)) return false;
    // Also removes rows that ReadRows skipped and keys another program added.
    bool ok = !cleared_ || Exec(db_, "DELETE FROM prefs", &rc, error);
    auto step = [&](sqlite3_stmt* st) {
        ok = sqlite3_step(st) == SQLITE_DONE;
        // The message is copied before the reset, and the reset makes the statement ready for the
        // next key.
        if (!ok) *error = sqlite3_errmsg(db_);
        sqlite3_reset(st);
    };
    for (auto key = changed_.begin(); ok && key != changed_.end(); ++key) {
        auto bindKey = [&](sqlite3_stmt* st) {
            sqlite3_bind_text(st, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
        };
        bindKey(erase_);
        step(erase_);
        auto it = current_.find(*key);
        // A key without a current value was deleted, so erasing its row was all it needed.
        if (!ok || it == current_.end()) continue;
        bindKey(insert_);
        if (const int* i = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(insert_, 2, kInt);
            sqlite3_bind_int64(insert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&it->second)) {
            sqlite3_bind_int(insert_, 2, kFloat);
            sqlite3_bind_double(insert_, 3, *f);
        } else {
            const auto& s = std::get<std::string>(it->second);
            sqlite3_bind_int(insert_, 2, kString);
            sqlite3_bind_text(insert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        step(insert_);
    }
    if (ok && beforeCommit_ && !beforeCommit_()) {
        *error = "the save was stopped before it committed";
        ok = false;
    }
    if (ok && Exec(db_, "COMMIT", &rc, error)) return true;
    // Also reached when COMMIT itself fails, which can leave the transaction open and would make
    // the next BEGIN fail.
    Exec(db_, "ROLLBACK");
    return false;
}

bool PreferenceStore::Flush() {
    if (!IsOpen()) {
        // Logged for the first attempt only, while every attempt returns false.
        if (!flushFailed_) Log::Error("Preference store: nothing is saved, " + problem_);
        flushFailed_ = true;
        return false;
    }
    // Within a batch, true means only that the changes are pending, not that they are on disk.
    if (batchDepth_ > 0 || !HasUnsavedChanges()) return true;
    std::string err;
    if (!Commit(&err)) {
        flushFailed_ = true;
        Log::Error("Preference store " + Name() + " could not be saved: " + err);
        return false;
    }
    // Same order as in Commit. With saved_ {a:1, b:2}, DeleteAll and then SetInt("a", 3) empties
    // saved_ and puts back {a:3}.
    if (cleared_) saved_.clear();
    for (const std::string& key : changed_) {
        auto it = current_.find(key);
        if (it == current_.end())
            saved_.erase(key);
        else
            saved_.insert_or_assign(key, it->second);
    }
    changed_.clear();
    cleared_ = false;
    return true;
}

std::map<std::string, PreferenceStore::Value> PreferenceStore::Snapshot(View view) const {
    const Values& values = view == View::Saved ? saved_ : current_;
    return {values.begin(), values.end()};
}

// --- batches ------------------------------------------------------------------------------

PreferenceStore::Batch::Batch(PreferenceStore& store) : store_(store) {
    ++store_.batchDepth_;
}

PreferenceStore::Batch::~Batch() {
    // The result is dropped here; a failure shows in the log and in FlushFailed(). The store must
    // outlive the batch.
    if (!done_) Commit();
}

bool PreferenceStore::Batch::Commit() {
    // A repeated call must not lower the depth again, so it just tells whether anything is still
    // unsaved.
    if (done_) return !store_.HasUnsavedChanges();
    done_ = true;
    // With two nested batches, the inner one takes the depth from 2 to 1 and returns true with
    // nothing written; the outer one reaches 0 and flushes.
    if (--store_.batchDepth_ > 0) return true;
    return store_.Flush();
}

// --- the shared store --------------------------------------------------------------------

namespace {
std::unique_ptr<PreferenceStore>& Shared() {
    // Built on first use and destroyed at normal program exit, which flushes pending changes.
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

PreferenceStore& PlayerPrefs::Open(const std::filesystem::path& file) {
    return Open(file, PreferenceStore::Options{});
}

PreferenceStore& PlayerPrefs::Open(const std::filesystem::path& file,
                                   PreferenceStore::Options options) {
    // The old store goes first, so its changes are written and its connection closed before the
    // new one reads what may be the same file. References from earlier Open or Store calls dangle
    // after this.
    Shared().reset();
    Shared() = std::make_unique<PreferenceStore>(file, options);
    return *Shared();
}

void PlayerPrefs::OpenInMemory() {
    Shared().reset();
    Shared() = std::make_unique<PreferenceStore>();
}

void PlayerPrefs::Close() {
    // A later Store() call starts an empty in-memory store, whose values are not kept.
    Shared().reset();
}

PreferenceStore& PlayerPrefs::Store() {
    if (!Shared()) Shared() = std::make_unique<PreferenceStore>();
    return *Shared();
}

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset. With neither usable, the result is a
    // folder relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tavrik";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tavrik";
    return std::filesystem::path(".tavrik");
}

}  // namespace prefs
