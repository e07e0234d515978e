#include "cases/Trash.h"

#include <string>
#include <system_error>
#include <unistd.h>

namespace tovex {

namespace fs = std::filesystem;

Trash::~Trash()
{
    if (remover_.joinable())
        remover_.join();
}

void Trash::moveAside(const fs::path& path)
{
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec)))
        return;
    // A name of its own per process and move: other programs of the data
    // folder may move things into the trash at the same time.
    const std::string name = path.filename().string() + "-" + std::to_string(::getpid()) + "-" + std::to_string(++moved_);
    for (int attempt = 0; attempt < 2; ++attempt) {
        fs::create_directories(folder_, ec);
        fs::rename(path, folder_ / name, ec);
        if (!ec) {
            sweep();
            return;
        }
    }
    fs::remove_all(path, ec); // another file system, or no room for the trash: remove it here
}

void Trash::sweep()
{
    std::error_code ec;
    if (removing_ || !fs::is_directory(fs::symlink_status(folder_, ec)))
        return;
    if (remover_.joinable())
        remover_.join();
    removing_ = true;
    remover_ = std::thread([this] { removeAll(); });
}

// Removes the trash's entries until none is left, then the trash itself
// (which fails, harmlessly, when another program has just moved something in).
void Trash::removeAll()
{
    std::error_code ec;
    // Passes until one removes nothing: an entry that cannot be removed (no
    // permission) is left for a later sweep rather than tried forever.
    for (bool removed = true; removed && !ec;) {
        removed = false;
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code removeEc;
            removed = fs::remove_all(it->path(), removeEc) > 0 || removed;
        }
    }
    fs::remove(folder_, ec);
    removing_ = false;
}

} // namespace tovex
