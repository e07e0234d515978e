#include "cases/StoreLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace tovex {

StoreLock::~StoreLock()
{
    closeFile();
}

void StoreLock::closeFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    depth_ = 0;
}

void StoreLock::setFile(const std::filesystem::path& path)
{
    closeFile();
    if (path.empty())
        return;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0)
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
}

bool StoreLock::acquire(Kind kind, int waitMs)
{
    if (fd_ < 0)
        return true;
    if (depth_ > 0 && (held_ == Kind::Exclusive || kind == Kind::Shared)) {
        ++depth_;
        return true;
    }
    // A shared hold that must become exclusive: flock converts it, but two
    // holders converting at once would wait for each other forever, so the
    // conversion only ever polls.
    const int operation = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (::flock(fd_, operation) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true; // a file system without locks: nothing to coordinate with
        if (std::chrono::steady_clock::now() >= deadline) {
            if (depth_ > 0)
                ::flock(fd_, LOCK_SH | LOCK_NB); // keep the shared hold the caller had
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (depth_ == 0 || kind == Kind::Exclusive)
        held_ = kind;
    ++depth_;
    return true;
}

void StoreLock::release()
{
    if (fd_ < 0 || depth_ == 0)
        return;
    if (--depth_ == 0)
        ::flock(fd_, LOCK_UN);
}

const char* StoreLock::BusyMessage()
{
    return "案例数据库正被另一个程序整理、还原、导入或删除，请等它完成后再试！";
}

} // namespace tovex
