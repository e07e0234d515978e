#pragma once
// A moment written as users type it ("2000-01-01 12:00", "-120-03-05 23:10"),
// for test tables; a text that does not read fails the test.
#include "calendar/DateText.h"

#include <gtest/gtest.h>

#include <string>

namespace tovex::test {

inline TDateTimeRec Moment(const std::string& text)
{
    TDateTimeRec r;
    std::string error;
    EXPECT_TRUE(ParseMoment(text, r, error)) << text << ": " << error;
    return r;
}

} // namespace tovex::test
