#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/sdk/AnalyticsEvent.h"
#include "platform/sdk/SqliteFile.h"

namespace sdk {

// The local analytics store: the events of every run, kept in their own SQLite file in the
// data folder (analytics.db, apart from the saved data). Append only queues an event; a writer
// thread, started with the store, opens the file when the first event comes (a store that
// never gets one makes no file) and then commits the queue in batches, so a frame never waits
// on the disk, not even for the first event of a run. Each store has a pseudonymous install id:
// random, made once, tied to nothing about the player or the device.
//
// A damaged file is moved aside and a fresh store is made (SqliteFile), a file that cannot be
// made leaves the store in memory; either says so in one line, handed to the main thread
// (MainThreadQueue) like every line of the writer. A batch that cannot be written stays queued
// for the next try, and the failure is reported once.
class AnalyticsStore {
public:
    static constexpr const char* kFileName = "analytics.db";
    // Events waiting beyond this many (the disk failing for a long time) are dropped, oldest
    // first, so a broken disk never eats the game's memory.
    static constexpr size_t kMaxQueued = 10000;

    // In memory only (tests and tools).
    AnalyticsStore();
    // A throwaway file (in a folder deleted when the run ends) is never synced.
    explicit AnalyticsStore(const std::filesystem::path& file, bool throwaway = false);
    ~AnalyticsStore();  // writes what is queued
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    void Append(AnalyticsEvent event);
    // Waits until everything appended so far is on disk. False when the last write failed.
    bool Flush();
    // The stored events in the order they were logged, those at or after `sinceMicros` only
    // when given (what is queued is written first).
    std::vector<AnalyticsEvent> Read(std::optional<int64_t> sinceMicros = std::nullopt);
    // These two open the file when no event has, and wait for the writer to have done it.
    const std::string& InstallId();
    bool InMemory();
    const std::filesystem::path& File() const { return file_; }

    // A store on disk read by a tool (tavrik analytics): nothing is created or changed.
    struct Contents {
        std::string installId;
        std::vector<AnalyticsEvent> events;
    };
    static std::variant<Contents, std::string> ReadFile(const std::filesystem::path& file,
                                                        std::optional<int64_t> sinceMicros);

private:
    void Start();
    void WantOpen();
    void Open();
    void WriterLoop();
    bool WriteBatch(std::vector<AnalyticsEvent>& batch, std::string* error);
    static std::vector<AnalyticsEvent> Query(SqliteFile& db, std::optional<int64_t> since);
    static std::string InstallIdOf(SqliteFile& db);

    std::filesystem::path file_;
    bool throwaway_ = false;
    std::unique_ptr<SqliteFile> db_;  // set by the writer before `opened_` is ready
    std::string installId_;
    std::shared_future<void> opened_;

    std::mutex mutex_;  // guards the queue, the counters and the use of db_
    std::condition_variable wake_, written_;
    std::deque<AnalyticsEvent> queue_;
    uint64_t appended_ = 0;
    uint64_t committed_ = 0;  // written, or dropped past kMaxQueued
    uint64_t attempts_ = 0;   // batch writes tried
    bool openWanted_ = false;
    bool flushWanted_ = false;
    bool stopping_ = false;
    bool lastWriteFailed_ = false;
    bool writerDone_ = false;
    std::mutex dbMutex_;
    std::thread writer_;
};

}  // namespace sdk
