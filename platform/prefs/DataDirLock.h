#pragma once

#include <filesystem>
#include <string>

namespace prefs {

// One game at a time on a data dir: an advisory lock (flock) on a file in the folder, held for
// as long as the object lives. The kernel drops it when the process ends, however it ends, so
// a crashed game never leaves the folder locked.
class DataDirLock {
public:
    enum class Result { Acquired, InUse, Failed };

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock of `dir`, making the folder when it is missing; does not wait. InUse when
    // another process holds it (`detail` then names that process when it is known), Failed when
    // the folder or its lock file cannot be used (`detail` says why).
    Result Acquire(const std::filesystem::path& dir, std::string* detail = nullptr);
    void Release();
    bool Held() const { return fd_ >= 0; }

    static constexpr const char* kFileName = "tavrik.lock";

private:
    int fd_ = -1;
};

}  // namespace prefs
