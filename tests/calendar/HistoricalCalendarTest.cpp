// The lunar calendar against the calendar as it was issued (and, after 2050,
// as it is predicted): month starts from 619 and solar-term days from 1645 in
// the calendar-history data set beside the project. Skipped without it.
#include "calendar/DateText.h"
#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace tovex {
namespace {

struct IssuedMonth {
    int jdn, year, month;
    bool leap;
    int days;
};

std::vector<std::vector<std::string>> readCsv(const std::filesystem::path& path)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

std::string dateOfJd(int jdn)
{
    return FormatDate(JulianDayToRec(jdn));
}

int jdOf(int year, int month, int day)
{
    return static_cast<int>(ToJulianDay(year, month, day) + 0.5);
}

class HistoricalCalendar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::filesystem::path dir = std::filesystem::path(TOVEX_SHARED_DIR) / "data" / "calendar-history";
        if (!std::filesystem::exists(dir / "month_starts.csv"))
            return;
        for (const auto& r : readCsv(dir / "month_starts.csv"))
            months_.push_back({std::stoi(r[0]), std::stoi(r[3]), std::stoi(r[4]), r[5] == "1", std::stoi(r[6])});
        for (const char* file : {"solar_terms.csv", "solar_terms_mean_619_1644.csv"}) {
            for (const auto& r : readCsv(dir / file))
                terms_[std::stoi(r[0])] = std::stoi(r[4]);
        }
    }
    void SetUp() override
    {
        if (months_.empty())
            GTEST_SKIP() << "the calendar-history data set is not beside the project";
    }

    // Month starts and term days (Julian day -> term index) of every layout
    // whose days reach from..to.
    void computedDays(int fromJd, int toJd, std::set<int>& monthStarts, std::map<int, int>& terms)
    {
        int d = fromJd - static_cast<int>(kJ2000) - 400;
        while (d < toJd - kJ2000 + 400) {
            const TYearLayout& y = cal.CalcYear(d);
            for (int start : y.NewMoons)
                monthStarts.insert(start + static_cast<int>(kJ2000));
            for (int i = 0; i < 25; ++i)
                terms[y.Terms[i] + static_cast<int>(kJ2000)] = (23 + i) % 24;
            d = y.Terms[24];
        }
    }

    MYiDateEx cal;
    static inline std::vector<IssuedMonth> months_;
    static inline std::map<int, int> terms_;
};

// The two month starts of the predicted years that the model of the
// calendar puts a day earlier: both new moons fall within a minute of
// midnight, where the prediction depends on deltaT.
const std::set<std::string> kPredictedMonthsDiffering = {"2057-09-29", "2097-08-08"};

TEST_F(HistoricalCalendar, EveryDayFrom1901To2100BothWays)
{
    const int from = jdOf(1901, 1, 1), to = jdOf(2100, 12, 31);
    int checked = 0, skipped = 0;
    for (std::size_t i = 0; i < months_.size(); ++i) {
        const IssuedMonth& m = months_[i];
        if (m.jdn + m.days <= from || m.jdn > to)
            continue;
        // A month whose start is predicted differently shifts its own days
        // and the last day of the month before it.
        const bool shifted = kPredictedMonthsDiffering.count(dateOfJd(m.jdn)) != 0
                             || (i + 1 < months_.size() && kPredictedMonthsDiffering.count(dateOfJd(months_[i + 1].jdn)));
        for (int k = 0; k < m.days; ++k) {
            const int jd = m.jdn + k;
            if (jd < from || jd > to)
                continue;
            if (shifted) {
                ++skipped;
                continue;
            }
            TDateTimeRec lunar;
            int monthDays = 0;
            const bool leap = cal.SolarToLunar(JulianDayToRec(jd), lunar, monthDays);
            ASSERT_EQ(std::make_tuple(int(lunar.year), int(lunar.month), int(lunar.day), leap, monthDays),
                      std::make_tuple(m.year, m.month, k + 1, m.leap, m.days))
                << dateOfJd(jd);
            TDateTimeRec civil;
            std::string message;
            const TDateTimeRec wanted{static_cast<std::int16_t>(m.year), static_cast<std::int16_t>(m.month),
                                      static_cast<std::int16_t>(k + 1), 0, 0};
            ASSERT_TRUE(cal.LunarToSolar(wanted, civil, m.leap, message)) << dateOfJd(jd);
            ASSERT_EQ(FormatDate(civil), dateOfJd(jd));
            ++checked;
        }
    }
    EXPECT_EQ(checked + skipped, to - from + 1);
    EXPECT_LT(skipped, 4 * 30);
    // The predicted month starts that differ, a day earlier each.
    for (const std::string& date : kPredictedMonthsDiffering) {
        TDateTimeRec civil;
        std::string error;
        ASSERT_TRUE(ParseDate(date, civil, error));
        TDateTimeRec lunar;
        cal.SolarToLunar(civil, lunar);
        EXPECT_EQ(lunar.day, 2) << date;
    }
}

TEST_F(HistoricalCalendar, MonthStartsAndTermsOfTheHistoricalRegimes)
{
    std::set<int> starts;
    std::map<int, int> terms;
    const int from = jdOf(619, 1, 21), to = jdOf(2101, 1, 1);
    computedDays(from, to, starts, terms);
    std::set<std::string> startsDiffering, termsDiffering;
    for (const IssuedMonth& m : months_) {
        if (m.jdn >= from && m.jdn < to && !starts.count(m.jdn))
            startsDiffering.insert(dateOfJd(m.jdn));
    }
    for (auto [jdn, term] : terms_) {
        auto it = terms.find(jdn);
        if (it == terms.end() || it->second != term)
            termsDiffering.insert(dateOfJd(jdn));
    }
    // Every month start from 619 on, the corrected true new moons included.
    EXPECT_EQ(startsDiffering, kPredictedMonthsDiffering);
    // Every term day from 1645-09-14 to 1959, where the corrections apply.
    // The differing days are mean terms moved by edict (697-698, 724-725) or
    // otherwise not on the mean-motion fits (810, 1251, 1280), the true
    // terms of 1645 issued before the corrected regime begins, 大寒 of 1979
    // (issued at 00:00, computed four seconds before) and 春分 of 2084 (a
    // prediction a minute after midnight).
    const std::set<std::string> expected = {
        "697-12-20", "698-01-18", "724-12-03", "725-02-18", "810-12-03", "1251-05-15", "1251-09-29",
        "1280-02-29", "1280-07-15", "1280-09-29", "1280-11-29", "1645-02-03", "1645-02-18", "1645-03-05",
        "1645-03-20", "1645-04-04", "1645-04-20", "1645-05-05", "1645-05-21", "1645-06-05", "1645-07-23",
        "1645-08-07", "1645-08-23", "1645-09-07", "1979-01-21", "2084-03-20"};
    EXPECT_EQ(termsDiffering, expected);
}

TEST_F(HistoricalCalendar, LunarDatesFrom619To1959)
{
    // The lunar date of every day. The calendar numbers the months of
    // 689-700 and 761-762 as the court did, where the data set keeps the
    // standard numbering, and it keeps the leap months of 697 and 724 where
    // the mean terms put them before the edicts moved them.
    std::set<int> yearsDiffering;
    for (std::size_t i = 0; i + 1 < months_.size(); ++i) {
        const IssuedMonth& m = months_[i];
        if (m.jdn >= jdOf(1960, 1, 1))
            break;
        for (int k = 0; k < m.days; ++k) {
            TDateTimeRec lunar;
            const bool leap = cal.SolarToLunar(JulianDayToRec(m.jdn + k), lunar);
            if (lunar.month != m.month || lunar.day != k + 1 || leap != m.leap || lunar.year != m.year)
                yearsDiffering.insert(m.year);
        }
    }
    EXPECT_EQ(yearsDiffering, (std::set<int>{689, 690, 691, 692, 693, 694, 695, 696, 697, 698, 699, 724, 725, 761, 762}));
}

} // namespace
} // namespace tovex
