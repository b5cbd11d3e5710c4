#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace prefs {

// The persistent key-value store: int, float and string values by string key, kept in an
// SQLite file. Writes are visible at once and become durable with Flush(), which commits the
// keys changed since the last flush (and only those) in one transaction, so two programs on one
// file never undo each other's keys. The file is in WAL mode with full syncs, so a flush that
// reported success survives a power loss (unless Options::durable says the file is a
// throwaway).
//
// Opening tells apart a file that is damaged from one that cannot be used right now:
// - damaged or not a database: moved aside (name + ".corrupt-<time>", a counter when that
//   name is taken) with an error line, and a fresh store is made in its place;
// - busy (another program holds it past the busy wait) or unreadable (permissions, not a
//   file): left untouched, and the store is not open (State() says why). Nothing is saved.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    enum class State { Open, InUse, Unreadable };
    // Which values a read answers from: every write so far, or what the file holds (the last
    // successful flush).
    enum class View { Current, Saved };

    struct Options {
        int busyTimeoutMs = 2000;  // how long a busy file is waited for, at open and at flush
        // False for a store in a folder deleted when the run ends: flushes still commit (and
        // can still fail), but nothing is synced to the disk.
        bool durable = true;
    };

    // In-memory store (nothing on disk); for tests and tools.
    PreferenceStore();
    explicit PreferenceStore(const std::filesystem::path& file);
    PreferenceStore(const std::filesystem::path& file, Options options);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::filesystem::path& File() const { return file_; }
    bool Durable() const { return options_.durable; }
    State GetState() const { return state_; }
    bool IsOpen() const { return state_ == State::Open; }
    // Why the store is not open, naming the file; empty when it is.
    const std::string& Problem() const { return problem_; }

    // A value stored under the key with another type reads as the fallback, with one warning
    // naming the key (once per key while the store is open).
    int GetInt(std::string_view key, int fallback = 0, View view = View::Current) const;
    float GetFloat(std::string_view key, float fallback = 0.0f, View view = View::Current) const;
    std::string GetString(std::string_view key, std::string_view fallback = {},
                          View view = View::Current) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change so far to disk. Returns false, with an error line naming the file,
    // on failure; the changes then stay pending and go with the next flush. Inside a Batch it
    // only marks the changes for the batch's own commit.
    bool Flush();
    bool HasUnsavedChanges() const { return cleared_ || !changed_.empty(); }
    // Whether any flush failed since the store was opened.
    bool FlushFailed() const { return flushFailed_; }

    // Groups the flushes of several writes into one commit, so they reach the disk together or
    // not at all. Batches nest; the outermost one commits. A batch that is not committed by
    // hand commits when it ends.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // False when the commit failed (see Flush).
        bool Commit();

    private:
        PreferenceStore& store_;
        bool done_ = false;
    };

    // Runs inside every flush's transaction just before it commits; returning false fails the
    // flush as a disk error would. A seam for tests of saves that fail or are killed halfway.
    void SetBeforeCommit(std::function<bool()> hook) { beforeCommit_ = std::move(hook); }

    // Every key with its value, for tools and the simulator's end line.
    std::map<std::string, Value> Snapshot(View view = View::Current) const;

private:
    // Why a file could not be opened: damaged files are moved aside, the rest left alone.
    enum class Fault { Damaged, InUse, Unreadable };
    struct Failure {
        Fault fault = Fault::Unreadable;
        std::string why;
    };
    const Value* Find(std::string_view key, View view) const;
    template <class T>
    T Get(std::string_view key, T fallback, View view, const char* typeName) const;
    void Put(std::string_view key, Value value);
    void Open();
    bool TryOpen(const std::string& path, Failure* failure);
    int ReadRows(std::string* why);
    bool MoveAside(const std::string& why);
    void Fail(const Failure& failure);
    void CloseDb();
    bool Commit(std::string* error);
    std::string Name() const;

    std::filesystem::path file_;
    Options options_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    State state_ = State::Open;
    std::string problem_;
    // The whole store is small; it is kept in memory (both what is in play and what the file
    // holds) and the changed keys are written through to SQLite.
    Values current_;
    Values saved_;
    std::set<std::string, std::less<>> changed_;
    bool cleared_ = false;
    bool flushFailed_ = false;
    int batchDepth_ = 0;
    std::function<bool()> beforeCommit_;
    mutable std::set<std::string, std::less<>> mismatchReported_;
};

// The game's preference store, shared like the engine's own player preferences. Open() picks
// the file; before that an in-memory store answers.
class PlayerPrefs {
public:
    static PreferenceStore& Open(const std::filesystem::path& file);
    static PreferenceStore& Open(const std::filesystem::path& file,
                                 PreferenceStore::Options options);
    static void OpenInMemory();
    static void Close();
    static PreferenceStore& Store();

    static int GetInt(std::string_view key, int fallback = 0) {
        return Store().GetInt(key, fallback);
    }
    static float GetFloat(std::string_view key, float fallback = 0.0f) {
        return Store().GetFloat(key, fallback);
    }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static void SetInt(std::string_view key, int v) { Store().SetInt(key, v); }
    static void SetFloat(std::string_view key, float v) { Store().SetFloat(key, v); }
    static void SetString(std::string_view key, std::string_view v) { Store().SetString(key, v); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Flush(); }
};

// $XDG_DATA_HOME/tavrik, or ~/.local/share/tavrik.
std::filesystem::path DefaultDataDir();

}  // namespace prefs
