#include "platform/prefs/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace prefs {

DataDirLock::~DataDirLock() {
    Release();
}

void DataDirLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& dir, std::string* detail) {
    Release();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / kFileName;
    // Close-on-exec: a browser or helper started by the game must not keep the folder locked.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (detail) *detail = file.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            // The holder wrote its process id; it is only a hint for the message.
            char buf[24] = {};
            ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
            if (detail)
                *detail = n > 0 ? "process " + std::string(buf, static_cast<size_t>(n)) : "";
        } else if (detail) {
            *detail = file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return err == EWOULDBLOCK ? Result::InUse : Result::Failed;
    }
    // The process id is only a hint for the message of a second game; the lock holds without.
    const std::string pid = std::to_string(::getpid());
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    fd_ = fd;
    return Result::Acquired;
}

}  // namespace prefs
