#pragma once
#include <atomic>
#include <filesystem>
#include <thread>

namespace tovex {

// A folder of the data folder (Tovex_f.trash) for leftovers that may hold
// tens of thousands of files: the staged comments of an interrupted import,
// the old comment folder of a restore. Moving them there takes one rename,
// so the program goes on at once; a thread of the trash removes them, and
// whatever it could not remove before the program ended is removed by the
// next program that sweeps.
class Trash {
public:
    explicit Trash(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // Waits until the removal running in the background is done.
    ~Trash();
    Trash(const Trash&) = delete;
    Trash& operator=(const Trash&) = delete;

    // Moves a file or folder (a link is moved as the link) into the trash
    // and starts removing it; removes it at once when it cannot be moved.
    void moveAside(const std::filesystem::path& path);
    // Starts removing what earlier runs left in the trash, if anything.
    void sweep();

private:
    std::filesystem::path folder_;
    std::thread remover_;
    std::atomic<bool> removing_{false};
    unsigned moved_ = 0;

    void removeAll();
};

} // namespace tovex
