/*
 * Checks that a name's head is matched against the surname table, so characters with several
 * readings take their surname reading and two-character compound surnames are taken whole.
 * Initials from NameInitials use that reading, while CommonInitials use the ordinary one. Names
 * with no known surname, Latin names and the empty string give the same initials either way. A
 * second test requires the generated table to be strictly ascending, which halving search depends
 * on.
 */
#include "input/NameInitials.h"
#include "input/generated/SurnameTable.h"

#include <gtest/gtest.h>

#include <string>

using namespace tovex;

TEST(NameInitials, SurnamesTakeTheirSurnameReading)
{
    const struct {
        const char* name;
        const char* surname; // syllables of the surname at the head
        const char* initials;
        const char* common;
    } names[] = {
        {"曾国藩", "zeng", "zgf", "cgf"},     {"单雄信", "shan", "sxx", "dxx"},
        {"仇英", "qiu", "qy", "cy"},          {"解缙", "xie", "xj", "jj"},
        {"区寄", "ou", "oj", "qj"},           {"查继佐", "zha", "zjz", "cjz"},
        {"朴趾源", "piao", "pzy", "pzy"},     {"覃振", "qin", "qz", "tz"},
        {"盖聂", "ge", "gn", "gn"},           {"缪荃孙", "miao", "mqs", "mqs"},
        {"尉迟恭", "yu chi", "ycg", "wcg"},   {"长孙无忌", "zhang sun", "zswj", "zswj"},
        {"万俟卨", "mo qi", "mqx", "wsx"},    {"张三", "zhang", "zs", "zs"},
        {"某人", "", "mr", "mr"},             {"Tom", "", "tom", "tom"},
        {"", "", "", ""},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        // bytes starts at 99 so the check proves that SurnameSyllables always writes it: zero
        // exactly when no surname matched.
        std::size_t bytes = 99;
        EXPECT_EQ(SurnameSyllables(n.name, bytes), n.surname);
        EXPECT_EQ(bytes == 0, std::string(n.surname).empty());
        EXPECT_EQ(NameInitials(n.name), n.initials);
        EXPECT_EQ(CommonInitials(n.name), n.common);
    }
    std::size_t bytes = 0;
    SurnameSyllables("尉迟恭", bytes);
    // A longer match wins over a single-character surname at the same head.
    EXPECT_EQ(bytes, std::string("尉迟").size()); // the compound surname, not 尉 alone
}

TEST(NameInitials, TableIsSortedForHalving)
{
    // Each entry must sort strictly before the next, so duplicates fail as well.
    ASSERT_GT(kSurnameReadingCount, 400u);
    for (std::size_t i = 1; i < kSurnameReadingCount; ++i)
        EXPECT_LT(std::string(kSurnameReadings[i - 1].surname), std::string(kSurnameReadings[i].surname)) << i;
}
