#pragma once
// A settings file of its own for each test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tovex {

class SettingsFile {
public:
    SettingsFile()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path()
               / ("tovex-chart-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~SettingsFile() { std::filesystem::remove_all(dir_); }
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // The folder, which also serves as a data folder (dat/set.ini, see writeData).
    const std::filesystem::path& folder() const { return dir_; }
    std::filesystem::path path() const { return dir_ / "set.ini"; }
    // Writes dat/set.ini of the folder as a data folder.
    void writeData(const std::string& text) const
    {
        std::filesystem::create_directories(dir_ / "dat");
        std::ofstream(dir_ / "dat" / "set.ini", std::ios::binary) << text;
    }
    // Writes the file's whole text ("\n" line ends).
    void write(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }

private:
    std::filesystem::path dir_;
};

} // namespace tovex
