#include "platform/FileIO.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

using namespace tovex;
namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// A move to a name that is taken (a file, a link, a folder) fails with
// EEXIST and leaves both as they were; to a free name it moves the file.
TEST(FileIO, RenameNoReplaceNeverReplaces)
{
    const fs::path dir = fs::temp_directory_path() / ("tovex-fileio-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "from") << "moved";
    std::ofstream(dir / "taken") << "kept";
    fs::create_symlink(dir / "nowhere", dir / "link");
    for (const char* taken : {"taken", "link", "folder"}) {
        EXPECT_EQ(renameNoReplace(dir / "from", dir / taken), EEXIST) << taken;
        EXPECT_EQ(bytesOf(dir / "from"), "moved") << taken;
    }
    EXPECT_EQ(bytesOf(dir / "taken"), "kept");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(renameNoReplace(dir / "from", dir / "free"), 0);
    EXPECT_EQ(bytesOf(dir / "free"), "moved");
    EXPECT_FALSE(fs::exists(dir / "from"));
    EXPECT_EQ(renameNoReplace(dir / "from", dir / "other"), ENOENT);
    fs::remove_all(dir);
}
