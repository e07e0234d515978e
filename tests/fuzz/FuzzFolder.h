#pragma once
// What the fuzz targets share: a private folder per input and a check that
// ends the run when it fails.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace tovex::fuzz {

// A private temporary folder for one input, removed when the input is done
// (the fuzzer may end the process without running exit handlers). It lies in
// a memory file system when there is one: writes there do not wait for a disk.
struct FuzzFolder {
    std::filesystem::path path;

    explicit FuzzFolder(const std::string& name)
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / ("tovex-fuzz-" + name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~FuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;
};

// The folder as a data folder of the program: with dat/ and Tovex_f/ in it.
inline void makeDataFolder(const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir / "dat");
    std::filesystem::create_directories(dir / "Tovex_f");
}

inline void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace tovex::fuzz
