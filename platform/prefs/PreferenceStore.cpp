#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>

#include "platform/engine/Log.h"

namespace prefs {

using engine::Log;

namespace {
constexpr int kInt = 0, kFloat = 1, kString = 2;

bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}
}  // namespace

PreferenceStore::PreferenceStore() {
    OpenAt(":memory:");
}

PreferenceStore::PreferenceStore(const std::filesystem::path& file) : file_(file) {
    Open();
}

PreferenceStore::~PreferenceStore() {
    if (dirty_) Flush();
    if (db_) sqlite3_close(db_);
}

void PreferenceStore::Open() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (OpenAt(file_)) return;
    // Not a database, or a damaged one: keep it for inspection and start afresh.
    MoveAside("is not a readable preference store");
    if (!OpenAt(file_)) {
        Log::Error("Preference store " + file_.string() +
                   " could not be created; preferences are kept in memory only");
        OpenAt(":memory:");
    }
}

void PreferenceStore::MoveAside(const std::string& why) {
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::filesystem::path aside = file_;
    aside += ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path side = file_;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
    Log::Error("Preference store " + file_.string() + " " + why + "; moved aside to " +
               aside.string() + " and started a fresh store");
}

bool PreferenceStore::OpenAt(const std::filesystem::path& file) {
    cache_.clear();
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    std::string err;
    if (!Exec(db_, "PRAGMA synchronous=FULL", &err) ||
        !Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
              "NULL, value)",
              &err)) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // A damaged file can open and even answer the first query; check it properly.
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    int step;
    while ((step = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        int kind = sqlite3_column_int(st, 1);
        if (kind == kInt)
            cache_[key] = static_cast<int>(sqlite3_column_int64(st, 2));
        else if (kind == kFloat)
            cache_[key] = static_cast<float>(sqlite3_column_double(st, 2));
        else {
            const unsigned char* t = sqlite3_column_text(st, 2);
            cache_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    sqlite3_finalize(st);
    if (step != SQLITE_DONE) {
        sqlite3_close(db_);
        db_ = nullptr;
        cache_.clear();
        return false;
    }
    return true;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

void PreferenceStore::Put(std::string_view key, Entry value) {
    auto it = cache_.find(key);
    if (it == cache_.end())
        cache_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    dirty_ = true;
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
    return cache_.find(key) != cache_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    cache_.clear();
    dirty_ = true;
}

bool PreferenceStore::Flush() {
    if (!db_) return false;
    if (!dirty_) return true;
    // The store is small: a flush rewrites it in one transaction, which is atomic on disk.
    std::string err;
    if (!Exec(db_, "BEGIN IMMEDIATE", &err)) {
        Log::Error("Preference store flush failed: " + err);
        return false;
    }
    bool ok = Exec(db_, "DELETE FROM prefs", &err);
    sqlite3_stmt* st = nullptr;
    if (ok)
        ok = sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, kind, value) VALUES(?, ?, ?)", -1, &st,
                                nullptr) == SQLITE_OK;
    for (auto it = cache_.begin(); ok && it != cache_.end(); ++it) {
        sqlite3_bind_text(st, 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(st, 2, kInt);
            sqlite3_bind_int64(st, 3, *i);
        } else if (auto* f = std::get_if<float>(&it->second)) {
            sqlite3_bind_int(st, 2, kFloat);
            sqlite3_bind_double(st, 3, *f);
        } else {
            const auto& s = std::get<std::string>(it->second);
            sqlite3_bind_int(st, 2, kString);
            sqlite3_bind_text(st, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
        if (!ok) err = sqlite3_errmsg(db_);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (ok && Exec(db_, "COMMIT", &err)) {
        dirty_ = false;
        return true;
    }
    Exec(db_, "ROLLBACK");
    Log::Error("Preference store flush failed: " + err);
    return false;
}

std::map<std::string, PreferenceStore::Value> PreferenceStore::Snapshot() const {
    return {cache_.begin(), cache_.end()};
}

// --- the shared store --------------------------------------------------------------------

namespace {
std::unique_ptr<PreferenceStore>& Shared() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
    Shared().reset();
    Shared() = std::make_unique<PreferenceStore>(file);
}

void PlayerPrefs::OpenInMemory() {
    Shared().reset();
    Shared() = std::make_unique<PreferenceStore>();
}

void PlayerPrefs::Close() {
    Shared().reset();
}

PreferenceStore& PlayerPrefs::Store() {
    if (!Shared()) Shared() = std::make_unique<PreferenceStore>();
    return *Shared();
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tavrik";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tavrik";
    return std::filesystem::path(".tavrik");
}

}  // namespace prefs
