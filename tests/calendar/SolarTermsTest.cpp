/*
 * Tests the solar-term functions of MYiDateEx. TermOfMonth gives the minute of one term in a civil
 * month; JieBracket finds the jie that opens the current month, its qi and the next jie, and
 * returns a branch number; YearTerms fills a TTermList that ends with a kTermListEnd sentinel. The
 * fixture formats each TDateTimeRec through FormatMoment, so results are compared as "YYYY-MM-DD
 * hh:mm" text. YearTerms is checked against TermOfMonth term by term. Absurd inputs are only
 * checked to stay in range.
 */
#include "calendar/DateText.h"
#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace tovex {
namespace {

class SolarTerms : public ::testing::Test {
protected:
    MYiDateEx cal;

    std::string termOfMonth(int year, int month, bool isJie)
    {
        TDateTimeRec r;
        cal.TermOfMonth(year, month, isJie, r);
        return FormatMoment(r);
    }
};

TEST_F(SolarTerms, TermOfMonth)
{
    // The flag picks the month's first term (jie, true) or its second (qi, false).
    EXPECT_EQ(termOfMonth(2024, 2, true), "2024-02-04 16:27");  // 立春
    EXPECT_EQ(termOfMonth(2024, 2, false), "2024-02-19 12:13"); // 雨水
    EXPECT_EQ(termOfMonth(2024, 1, true), "2024-01-06 04:49");  // 小寒
    EXPECT_EQ(termOfMonth(2024, 12, false), "2024-12-21 17:20"); // 冬至
    EXPECT_EQ(termOfMonth(2000, 3, false), "2000-03-20 15:35"); // 春分
}

TEST_F(SolarTerms, JieBracket)
{
    struct Case {
        TDateTimeRec moment;
        const char *jie, *qi, *next;
        int branch;
    };
    // At 16:00 on 2024-02-04, 立春 (16:27) is still ahead, so the bracket opens at 小寒 with branch 2.
    // At 16:27 itself it opens at 立春 with branch 3, so the term's own minute counts as reached.
    const Case cases[] = {
        {{2024, 2, 4, 16, 0}, "2024-01-06 04:49", "2024-01-20 22:07", "2024-02-04 16:27", 2},  // 丑
        {{2024, 2, 4, 17, 0}, "2024-02-04 16:27", "2024-02-19 12:13", "2024-03-05 10:22", 3},  // 寅
        {{2024, 2, 4, 16, 27}, "2024-02-04 16:27", "2024-02-19 12:13", "2024-03-05 10:22", 3}, // at the minute
        {{2024, 1, 3, 12, 0}, "2023-12-07 17:33", "2023-12-22 11:27", "2024-01-06 04:49", 1},  // 子, from 大雪
        {{2024, 12, 31, 23, 59}, "2024-12-06 23:17", "2024-12-21 17:20", "2025-01-05 10:32", 1},
        {{2024, 11, 10, 0, 0}, "2024-11-07 06:20", "2024-11-22 03:56", "2024-12-06 23:17", 0}, // 亥
    };
    for (const Case& c : cases) {
        std::array<TDateTimeRec, 3> out;
        // out[0] is the opening jie, out[1] the qi after it, and out[2] the next jie, which closes
        // the bracket.
        int branch = cal.JieBracket(c.moment, out);
        EXPECT_EQ(FormatMoment(out[0]), c.jie) << FormatMoment(c.moment);
        EXPECT_EQ(FormatMoment(out[1]), c.qi) << FormatMoment(c.moment);
        EXPECT_EQ(FormatMoment(out[2]), c.next) << FormatMoment(c.moment);
        EXPECT_EQ(branch, c.branch) << FormatMoment(c.moment);
    }
}

TEST_F(SolarTerms, YearTerms)
{
    TTermList list;
    ASSERT_EQ(cal.YearTerms(2024, list), 24);
    EXPECT_EQ(FormatMoment(list[0].time), "2024-01-06 04:49");
    EXPECT_EQ(list[0].index, 0);
    EXPECT_EQ(FormatMoment(list[23].time), "2024-12-21 17:20");
    EXPECT_EQ(list[23].index, 23);
    // The sentinel sits in the slot after the last term, so the list holds more than 24 entries.
    EXPECT_EQ(list[24].time.year, kTermListEnd);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(list[i].index, i);
        TDateTimeRec r;
        // Term i is in month i/2+1 and is a jie when i is even. For example, i = 2 maps to
        // February's jie, 立春, and i = 23 to December's qi, 冬至.
        cal.TermOfMonth(2024, i / 2 + 1, i % 2 == 0, r);
        EXPECT_EQ(list[i].time, r) << i;
    }
    EXPECT_STREQ(kTermNames[0], "小寒");
    EXPECT_STREQ(kTermNames[2], "立春");
    EXPECT_STREQ(kTermNames[23], "冬至");
}

// Far from the present the Julian calendar has drifted against the seasons, so
// a year's list no longer starts with 小寒; it still holds every term whose
// minute falls in the year, in time order.
TEST_F(SolarTerms, YearTermsOverTheWholeRange)
{
    for (int year : {kMinYear, -4000, -1000, -221, 0, 1582, 1583, 3000, 9000, kMaxYear}) {
        TTermList list;
        int count = cal.YearTerms(year, list);
        // Against the seasons, a drifted year can hold 23, 24 or 25 term minutes.
        EXPECT_GE(count, 23) << year;
        EXPECT_LE(count, 25) << year;
        EXPECT_EQ(list[count].time.year, kTermListEnd) << year;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(list[i].time.year, year) << year;
            if (i > 0) {
                // Indices wrap after 23, so 冬至 (23) can be followed by 小寒 (0).
                EXPECT_EQ(list[i].index, (list[i - 1].index + 1) % 24) << year;
                EXPECT_LT(RecToJulianDay(list[i - 1].time), RecToJulianDay(list[i].time)) << year;
            }
        }
    }
}

TEST_F(SolarTerms, AbsurdInputStaysDefined)
{
    TTermList list;
    for (int year : {-30000, -5000, 10000, 32767, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        int count = cal.YearTerms(year, list);
        EXPECT_GE(count, 0);
        // The count stays below the capacity, which leaves room for the sentinel at list[count].
        EXPECT_LT(count, kYearTermsCapacity);
        EXPECT_EQ(list[count].time.year, kTermListEnd);
    }
    std::array<TDateTimeRec, 3> out;
    for (TDateTimeRec r : {TDateTimeRec{32767, 99, 99, 99, 99}, TDateTimeRec{-32768, -5, 0, -1, -1}}) {
        int branch = cal.JieBracket(r, out);
        EXPECT_GE(branch, 0);
        EXPECT_LT(branch, 12);
    }
    // The results are not checked; the calls only have to return on huge, negative and NaN day
    // counts.
    for (double d : {1e300, -1e300, 1e15, std::nan("")}) {
        (void)cal.Calc(d, MCalendarBase::EventKind::Term);
        (void)cal.Calc(d, MCalendarBase::EventKind::NewMoon);
    }
}

} // namespace
} // namespace tovex
