#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace tovex {

// The data folder holding dat/, Tovex_f/ and skins/. Resolved once at start:
//   1. an explicit folder (--data DIR), else the environment variable TOVEX_HOME;
//   2. else the folder of the executable, when it contains dat/ (portable use);
//   3. else $XDG_DATA_HOME/tovex (default ~/.local/share/tovex).
class AppDir {
public:
    static std::filesystem::path resolve(const std::string& explicitDir, const std::filesystem::path& exeDir);

    // Creates the folder with dat/, Tovex_f/ and skins/ and copies every shipped
    // default file that is missing (never overwriting a user's file).
    // False with a message when the folder cannot be made.
    static bool prepare(const std::filesystem::path& dir, std::string& error);

    // The program-wide data folder. Until set, the current directory.
    static void set(const std::filesystem::path& dir);
    static const std::filesystem::path& get();

    // A path inside the data folder, e.g. path("dat/set.ini").
    static std::filesystem::path path(std::string_view relative);

    // The folder of the running executable.
    static std::filesystem::path executableDir();
};

} // namespace tovex
