#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace sdk {

// The SQLite file of one of the services' own stores (analytics events, reminders), opened the
// way the preference store opens its file: a file that is not a database, or is damaged, is
// moved aside (name + ".corrupt-<time>") with one error line and a fresh store takes its
// place; when not even that can be made the store lives in memory, with an error line.
class SqliteFile {
public:
    // `what` names the store in log lines ("Analytics store"); `schema` is run on every open
    // and must be idempotent (CREATE ... IF NOT EXISTS). An empty `file` opens in memory.
    // A `throwaway` file (in a folder deleted when the run ends) is never synced to the disk.
    // The error lines go to `report` when given (a store opened off the main thread hands
    // them back to it), to the log otherwise.
    using Report = std::function<void(const std::string&)>;
    SqliteFile(std::filesystem::path file, std::string what, std::string schema,
               bool throwaway = false, Report report = nullptr);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // An existing store opened read-only, for tools that only look: nothing is created or
    // moved. Null with a message when it is missing or unreadable.
    static std::unique_ptr<SqliteFile> OpenReadOnly(const std::filesystem::path& file,
                                                    std::string what, std::string* error);

    sqlite3* Db() const { return db_; }
    bool InMemory() const { return inMemory_; }
    const std::filesystem::path& File() const { return file_; }

    // Runs statements that return no rows. False with SQLite's message in *error.
    bool Exec(const char* sql, std::string* error = nullptr);

private:
    SqliteFile() = default;
    bool OpenAt(const std::filesystem::path& file, int flags);
    void MoveAside();
    void Error(const std::string& line) const;

    std::filesystem::path file_;
    std::string what_;
    std::string schema_;
    bool throwaway_ = false;
    Report report_;
    sqlite3* db_ = nullptr;
    bool inMemory_ = false;
};

}  // namespace sdk
