#include "cases/StoreLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    unusable_ = false;
    if (path.empty())
        return;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0)
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // Every process must lock the very same file: only a regular file
    // reached without a link can be that.
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)))
        closeFile();
    unusable_ = fd_ < 0;
}

bool StoreLock::acquire(Kind kind, int waitMs)
{
    if (fd_ < 0)
        return !unusable_ || kind == Kind::Shared;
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

const char* StoreLock::FailureMessage() const
{
    return unusable_ ? UnusableMessage() : BusyMessage();
}

const char* StoreLock::UnusableMessage()
{
    return "无法使用锁文件 dat/Tovex.lock（它可能是链接、文件夹，或者没有读写权限），为免与其他程序同时写入而丢失案例，"
           "软件不往案例数据库里写入。请删除或修正这个文件后再试。";
}

const char* StoreLock::BusyMessage()
{
    return "案例数据库正被另一个程序整理、还原、导入或删除，请等它完成后再试！";
}

} // namespace tovex
