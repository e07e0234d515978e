/*
 * Tests the conversion between user years and internal years. User years skip year 0 and count 1
 * BC as -1; internal years include year 0. Also tests formatting and parsing of dates and moments,
 * and checks that parsing bad text fails with a message and leaves the output record unchanged.
 */
#include "calendar/DateText.h"

#include <gtest/gtest.h>

namespace tovex {
namespace {

TEST(DateText, HistoricalYears)
{
    // Negative user years shift by one and positive ones stay as they are: user -1 (1 BC) is
    // internal 0, and user -120 is internal -119.
    EXPECT_EQ(ToInternalYear(-1), 0);
    EXPECT_EQ(ToUserYear(0), -1);
    EXPECT_EQ(ToInternalYear(-120), -119);
    EXPECT_EQ(ToUserYear(-119), -120);
    EXPECT_EQ(ToInternalYear(2024), 2024);
    EXPECT_EQ(ToUserYear(1), 1);
    // Supported user years run from -4713 to 9999, and year 0 is not among them.
    EXPECT_FALSE(IsSupportedUserYear(0));
    EXPECT_TRUE(IsSupportedUserYear(-4713));
    EXPECT_FALSE(IsSupportedUserYear(-4714));
    EXPECT_TRUE(IsSupportedUserYear(9999));
    EXPECT_FALSE(IsSupportedUserYear(10000));
}

TEST(DateText, Formats)
{
    EXPECT_EQ(FormatMoment(TDateTimeRec{2024, 1, 6, 4, 49}), "2024-01-06 04:49");
    EXPECT_EQ(FormatMoment(TDateTimeRec{-119, 3, 5, 10, 30}), "-120-03-05 10:30");
    // Internal year 0 is written as user year -1, so formatted text always uses the user's
    // numbering.
    EXPECT_EQ(FormatDate(TDateTimeRec{0, 12, 31, 0, 0}), "-1-12-31");
    EXPECT_EQ(FormatDate(TDateTimeRec{618, 6, 18, 0, 0}), "618-06-18");
}

TEST(DateText, ParsesWhatItWrites)
{
    struct Case {
        const char* text;
        TDateTimeRec rec;
    };
    // 1582-10-04 parses, while 1582-10-10 is rejected below as a date that does not exist; this
    // follows the Julian-to-Gregorian switch of that October.
    const Case cases[] = {
        {"2024-01-06 04:49", {2024, 1, 6, 4, 49}}, {"-120-03-05 10:30", {-119, 3, 5, 10, 30}},
        {"-4713-01-01 00:00", {-4712, 1, 1, 0, 0}}, {"9999-12-31 23:59", {9999, 12, 31, 23, 59}},
        {"1582-10-04 12:00", {1582, 10, 4, 12, 0}},
    };
    for (const Case& c : cases) {
        TDateTimeRec r;
        std::string error;
        ASSERT_TRUE(ParseMoment(c.text, r, error)) << c.text << ": " << error;
        EXPECT_EQ(r, c.rec) << c.text;
        EXPECT_EQ(FormatMoment(r), c.text);
    }
    TDateTimeRec r;
    std::string error;
    // ParseDate accepts months and days without leading zeros. ParseMoment accepts a date alone
    // and gives 00:00.
    ASSERT_TRUE(ParseDate("2024-2-4", r, error)) << error;
    EXPECT_EQ(r, (TDateTimeRec{2024, 2, 4, 0, 0}));
    ASSERT_TRUE(ParseMoment("2024-02-04", r, error)) << error;
    EXPECT_EQ(r, (TDateTimeRec{2024, 2, 4, 0, 0}));
}

TEST(DateText, RejectsWithAMessage)
{
    const char* bad[] = {"",           "2024",       "2024-02",          "0-01-01",          "-4714-01-01",
                         "10000-01-01", "2023-02-29", "1582-10-10",       "2024-13-01",       "2024-02-04x",
                         "2024-02-04 24:00", "2024-02-04 12:60", "2024-02-04 12", "2024-02-04  12:00", "--5-01-01",
                         "2024/02/04"};
    for (const char* text : bad) {
        // Starting from a known record lets the test check that a failed parse leaves its output
        // untouched.
        TDateTimeRec r{1, 2, 3, 4, 5};
        std::string error;
        EXPECT_FALSE(ParseMoment(text, r, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(r, (TDateTimeRec{1, 2, 3, 4, 5})) << "changed on failure: " << text;
    }
    std::string error;
    TDateTimeRec r;
    EXPECT_FALSE(ParseDate("2024-02-04 12:00", r, error));
    // Years out of range and dates that do not exist get the program's messages.
    for (const char* text : {"0-01-01", "-4714-01-01", "10000-01-01", "123456-01-01"}) {
        EXPECT_FALSE(ParseDate(text, r, error));
        EXPECT_EQ(error, kYearRangeMessage) << text;
    }
    EXPECT_FALSE(ParseDate("1582-10-10", r, error));
    // rfind at position 0 checks only that the message begins with kNoSuchDateMessage, so more
    // text may follow it.
    EXPECT_EQ(error.rfind(kNoSuchDateMessage, 0), 0u) << error;
}

} // namespace
} // namespace tovex
