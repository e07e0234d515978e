#pragma once
#include "platform/AppDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace tovex::test {

// A data folder holding the shipped defaults (place files, skins), made once
// for a test suite and removed after it.
class ShippedDataFolder : public ::testing::Test {
protected:
    static inline std::filesystem::path dir;

    static void SetUpTestSuite()
    {
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        dir = std::filesystem::temp_directory_path() / ("tovex-" + suite + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::string error;
        ASSERT_TRUE(AppDir::prepare(dir, error)) << error;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
};

} // namespace tovex::test
