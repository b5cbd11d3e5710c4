#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace prefs {

// The persistent key-value store: int, float and string values by string key, kept in an
// SQLite file. Writes are visible at once and become durable with Flush(), which commits.
// A value stored under a key with another type reads as the caller's default.
//
// A file that is not a database, or is corrupt, is moved aside (name + ".corrupt-<time>") with
// an error line and a fresh store is made in its place.
class PreferenceStore {
public:
    // In-memory store (nothing on disk); for tests and tools.
    PreferenceStore();
    explicit PreferenceStore(const std::filesystem::path& file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::filesystem::path& File() const { return file_; }

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Commits every write so far to disk. Returns false (with an error line) on failure.
    bool Flush();

    // Every key with its value, for tools and the simulator's end line.
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value> Snapshot() const;

private:
    using Entry = Value;
    void Open();
    bool OpenAt(const std::filesystem::path& file);
    void Put(std::string_view key, Entry value);
    void MoveAside(const std::string& why);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    // The whole store is small; it is kept in memory and written through to SQLite.
    std::map<std::string, Entry, std::less<>> cache_;
    bool dirty_ = false;
};

// The game's preference store, shared like the engine's own player preferences. Open() picks
// the file; before that an in-memory store answers.
class PlayerPrefs {
public:
    static void Open(const std::filesystem::path& file);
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
