// Reading the quick date codes of the fast input.
#include "input/QuickInput.h"

#include <gtest/gtest.h>

using namespace tovex;
using Outcome = QuickReading::Outcome;

TEST(QuickInput, ReadsCodes)
{
    // Two forms are read: fixed-width digits, and numbers separated by blanks. Calendar 1 is
    // assumed when no calendar digit is given.
    struct Case {
        const char* code;
        QuickDate date;
    } cases[] = {
        {"202206010830", {2022, 6, 1, 8, 30, 1}},
        {"2022060108302", {2022, 6, 1, 8, 30, 2}},
        {"20220601083031", {2022, 6, 1, 8, 30, 3}}, // what follows the code is ignored
        {"  202206010830\r\n", {2022, 6, 1, 8, 30, 1}},
        {"-120006010830", {-1200, 6, 1, 8, 30, 1}},
        {"-4713010100002", {-4713, 1, 1, 0, 0, 2}},
        {"2022 6 1 8 30", {2022, 6, 1, 8, 30, 1}},
        {"2022 6 1 8 30 3", {2022, 6, 1, 8, 30, 3}},
        {"2022  6   1 8 30", {2022, 6, 1, 8, 30, 1}},
        {"-120 12 31 23 59 2", {-120, 12, 31, 23, 59, 2}},
    };
    // Every case must read as a date; the message is shown if it does not.
    for (const Case& c : cases) {
        const QuickReading r = ReadQuickCode(c.code);
        ASSERT_EQ(r.outcome, Outcome::Date) << c.code << " " << r.message;
        EXPECT_EQ(r.date.year, c.date.year) << c.code;
        EXPECT_EQ(r.date.month, c.date.month) << c.code;
        EXPECT_EQ(r.date.day, c.date.day) << c.code;
        EXPECT_EQ(r.date.hour, c.date.hour) << c.code;
        EXPECT_EQ(r.date.minute, c.date.minute) << c.code;
        EXPECT_EQ(r.date.calendar, c.date.calendar) << c.code;
    }
}

TEST(QuickInput, RefusesWrongCodesWithTheirMessage)
{
    // Message carries a specific text, Help an empty message when the code is too short or
    // malformed to read, and Refused an empty message for a bad calendar code after blanks. The
    // day check has two messages: a fixed one for the digit form and a spaced one for the blank
    // form.
    struct Case {
        const char* code;
        Outcome outcome;
        const char* message;
    } cases[] = {
        {"2022060108304", Outcome::Message, kQuickCalendarMessage},
        {"202206010830x", Outcome::Message, kQuickCalendarMessage},
        {"-1200060108300", Outcome::Message, kQuickCalendarMessage},
        // Five-character year: valid, but 12 characters are too short for the minute.
        {"-12000601083", Outcome::Help, ""},
        {"08500601083", Outcome::Help, ""},
        {"", Outcome::Help, ""},
        {"000006010830", Outcome::Message, kQuickYearMessage},
        {"-47140601083000", Outcome::Message, kQuickYearMessage},
        {"202213010830", Outcome::Message, kQuickMonthMessage},
        {"202206320830", Outcome::Message, kQuickFixedDayMessage},
        {"202206012430", Outcome::Message, kQuickHourMessage},
        {"2022060108xx", Outcome::Message, kQuickMinuteMessage},
        {"202206010860", Outcome::Message, kQuickMinuteMessage},
        // Full-width digits are characters, not digits.
        {"２０２２０６０１０８３０", Outcome::Message, kQuickYearMessage},
        // A text that ends after a right part names the part that is missing.
        {"2022 6 1 8", Outcome::Message, kQuickMinuteMessage},
        {"2022 6 1 8 ", Outcome::Message, kQuickMinuteMessage}, // trimmed first
        {"2022 6 1", Outcome::Message, kQuickHourMessage},
        {"2022 6", Outcome::Message, kQuickSpacedDayMessage},
        {"2022 13", Outcome::Message, kQuickMonthMessage},
        {"2022 6 1 24", Outcome::Message, kQuickHourMessage},
        {"2022 6 1 8  30x", Outcome::Message, kQuickMinuteMessage},
        {"2022 13 1 8 30", Outcome::Message, kQuickMonthMessage},
        {"2022 6 32 8 30", Outcome::Message, kQuickSpacedDayMessage},
        {"2022 6 1 24 30", Outcome::Message, kQuickHourMessage},
        {"0 6 1 8 30", Outcome::Message, kQuickYearMessage},
        {"10000 6 1 8 30", Outcome::Message, kQuickYearMessage},
        {"2022 6 1 8 60 1", Outcome::Message, kQuickMinuteMessage},
        // A calendar code other than 1 … 3 after blanks is refused without a message.
        {"2022 6 1 8 30 4", Outcome::Refused, ""},
        {"2022 6 1 8 30 1 2", Outcome::Refused, ""},
    };
    // The message is compared exactly, so Help and Refused must leave it empty.
    for (const Case& c : cases) {
        const QuickReading r = ReadQuickCode(c.code);
        EXPECT_EQ(r.outcome, c.outcome) << c.code;
        EXPECT_EQ(r.message, c.message) << c.code;
    }
}

TEST(QuickInput, TextsShownToTheUser)
{
    // The summary is wrapped between a lead line and the closing prompt, with CRLF line ends
    // throughout.
    EXPECT_EQ(FuzzyConfirmText("姓名：某人，男\r\n\r\n"), "提取得到：\r\n\r\n姓名：某人，男\r\n\r\n\r\n\r\n【点“是”按钮排盘】");
    const std::string help = kFastInputHelp;
    // Only the start and end of the help text are pinned, so text in between can change.
    EXPECT_TRUE(help.starts_with("这里有模糊案例数据输入、八字输入、快速输入三种方式。\r\n\r\n一：模糊案例数据输入示例：\r\n"));
    EXPECT_TRUE(help.ends_with("比如：2022 6 1 8 30"));
}
