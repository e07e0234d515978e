/*
 * Tests how the data folder is chosen and prepared. resolve tries, in order: an explicit path,
 * then TOVEX_HOME, then a program folder that holds dat/, then XDG_DATA_HOME/tovex, then
 * HOME/.local/share/tovex. prepare creates dat, Tovex_f and skins, keeps files already there, and
 * reports failure through its error string. set fixes the folder against which path resolves
 * relative names. Each test works in its own folder named from the process id and the test name.
 */
#include "platform/AppDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using tovex::AppDir;

namespace {

// Leftovers from an earlier run are removed before the folder is made, and the folder is removed
// again on destruction.
struct TempDir {
    fs::path path;
    TempDir()
    {
        path = fs::temp_directory_path() / ("tovex-appdir-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

} // namespace

TEST(AppDir, ResolutionOrder)
{
    TempDir t;
    ::unsetenv("TOVEX_HOME");
    // An explicit path wins even with an empty program folder.
    EXPECT_EQ(AppDir::resolve((t.path / "explicit").string(), {}), t.path / "explicit");

    ::setenv("TOVEX_HOME", (t.path / "env").c_str(), 1);
    // The environment variable beats the program folder passed in.
    EXPECT_EQ(AppDir::resolve("", t.path), t.path / "env");
    ::unsetenv("TOVEX_HOME");

    // A program folder with dat/ is a portable installation.
    fs::create_directories(t.path / "portable" / "dat");
    EXPECT_EQ(AppDir::resolve("", t.path / "portable"), t.path / "portable");

    ::setenv("XDG_DATA_HOME", (t.path / "xdg").c_str(), 1);
    // nowhere has no dat/, so the XDG folder is used.
    EXPECT_EQ(AppDir::resolve("", t.path / "nowhere"), t.path / "xdg" / "tovex");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", t.path.c_str(), 1);
    // With XDG_DATA_HOME unset, the path falls back to HOME; HOME is left pointing at the
    // temporary folder for the rest of the process.
    EXPECT_EQ(AppDir::resolve("", t.path / "nowhere"), t.path / ".local" / "share" / "tovex");
}

TEST(AppDir, PrepareCreatesFoldersAndNeverOverwritesUserFiles)
{
    TempDir t;
    fs::path dir = t.path / "data";
    fs::create_directories(dir / "skins");
    {
        std::ofstream(dir / "skins" / "mine.skn") << "user";
    }
    std::string error;
    ASSERT_TRUE(AppDir::prepare(dir, error)) << error;
    // An existing skins folder and its user file must survive prepare.
    for (const char* sub : {"dat", "Tovex_f", "skins"})
        EXPECT_TRUE(fs::is_directory(dir / sub)) << sub;
    std::ifstream in(dir / "skins" / "mine.skn");
    std::string content;
    in >> content;
    EXPECT_EQ(content, "user");

    AppDir::set(dir);
    EXPECT_EQ(AppDir::path("dat/set.ini"), dir / "dat" / "set.ini");
}

TEST(AppDir, PrepareReportsAFolderThatCannotBeMade)
{
    TempDir t;
    std::ofstream(t.path / "file") << "x";
    std::string error;
    // A folder cannot be made below a regular file, so prepare must fail and fill error.
    EXPECT_FALSE(AppDir::prepare(t.path / "file" / "sub", error));
    EXPECT_FALSE(error.empty());
}
