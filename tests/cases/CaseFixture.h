#pragma once
#include "cases/MRecordBase.h"
#include "cases/SqlDb.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace tovex::test {

// A fresh data folder (dat/, Tovex_f/) per test, removed afterwards.
class CaseFolder : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path()
              / ("tovex-cases-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "dat");
        std::filesystem::create_directories(dir / "Tovex_f");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dbPath() const { return dir / "dat" / "Tovex.db"; }

    // Runs one statement on a database file outside the store.
    static void Exec(const std::filesystem::path& file, const std::string& statement)
    {
        SqlDb db;
        ASSERT_TRUE(db.open(file, SqlDb::Mode::ReadWriteCreate)) << db.error();
        ASSERT_TRUE(db.exec(statement)) << db.error() << " in " << statement;
    }
    // The first column of the first row of a query, or "<none>".
    static std::string Scalar(const std::filesystem::path& file, const std::string& query)
    {
        SqlDb db;
        TContentValues rows;
        if (!db.open(file, SqlDb::Mode::ReadOnly) || !db.query(query, {}, rows) || rows.empty())
            return "<none>";
        return rows[0].begin()->second;
    }
};

// A fresh data folder with its case store open.
class StoreFolder : public CaseFolder {
protected:
    std::unique_ptr<MRecordBase> store;

    void SetUp() override
    {
        CaseFolder::SetUp();
        store = std::make_unique<MRecordBase>(dir);
        ASSERT_EQ(store->Open(dbPath(), false), 0);
    }
    // The store first: it may still be removing leftovers in the background.
    void TearDown() override
    {
        store.reset();
        CaseFolder::TearDown();
    }
};

// The bytes of a file ("" when it cannot be read).
inline std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A Gregorian case with the given name and birth moment.
inline TRecordData MakeCase(const std::string& name, int year, int month, int day, int hour, int minute,
                            const std::string& className = "家人")
{
    TRecordData r;
    r.name = name;
    r.date = {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), static_cast<std::int16_t>(day),
              static_cast<std::int16_t>(hour), static_cast<std::int16_t>(minute)};
    r.className = className;
    r.placeName = "未知地";
    r.province = 34;
    r.remarkText = "输入自己的评语：";
    r.remarkFile = name + "_file";
    return r;
}

} // namespace tovex::test
