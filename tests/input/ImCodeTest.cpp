#include "input/ImCode.h"
#include "input/generated/PinyinTable.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

using tovex::ImCode;

TEST(ImCode, ConvertsEachCharacterByFlags)
{
    struct Case {
        const char* text;
        int flags;
        const char* pinyin;
    } cases[] = {
        {"张", 0, "Z "},
        {"张", 1, "Zhang "},
        {"吕", 0, "L "},
        {"吕", 1, "Lv "},
        {"女", 0, "N "},
        {"女", 1, "Nv "},
        {"略", 1, "Lue "},
        {"给", 0, " "},
        {"给", 1, " "},
        {"给", 2, "? "},
        {"Ａ", 0, "A "},          // full-width letters and digits pass as ASCII
        {"９", 0, "9 "},
        {"＃", 0, " "},
        {"＃", 4, "# "},
        {"，", 0, " "},           // the Chinese comma is full-width ASCII: no reading
        {"，", 2, " "},
        {"①", 0, "1 "},
        {"⑩", 0, "10 "},
        {"Ⅻ", 0, "12 "},
        {"Ⅰ", 0, "1 "},
        {"ⅰ", 0, "1 "},
        {"⒛", 0, "20 "},
        {"⑴", 0, "1 "},
        {"⒇", 0, "20 "},
        {"㈠", 0, "1 "},
        {"㈩", 0, "10 "},
        {"α", 0, "A "},
        {"Α", 0, "A "},
        {"θ", 0, "TH "},
        {"ψ", 1, "PS "},
        {"Ω", 0, "O "},
        {"︵", 2, "? "},          // row A6 beyond the Greek letters
        {"あ", 2, "? "},          // kana have no reading
        {"😀", 2, "? "},          // outside GBK
        {"😀", 0, " "},
        {"!", 0, " "},
        {"!", 4, "! "},
        {"€", 0, " "},            // one byte in GBK
        {"€", 4, "€ "},
        {"张三 Li9", 1, "Zhang San  L i 9 "},
        {"张三", 4, "Z S "},
        {"", 0, ""},
        {"张", -1, ""},
        {"!", -4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImCode::ToPinyin(c.text, c.flags), c.pinyin) << c.text << " flags " << c.flags;
}

TEST(ImCode, SurnamesReadAsNames)
{
    struct Case {
        const char* ch;
        const char* syllable;
    } cases[] = {
        {"张", "Zhang"}, {"王", "Wang"}, {"李", "Li"},   {"赵", "Zhao"}, {"长", "Zhang"}, {"重", "Zhong"},
        {"行", "Hang"},  {"曾", "Ceng"}, {"单", "Dan"},  {"解", "Jie"},  {"区", "Qu"},    {"仇", "Chou"},
        {"朴", "Pu"},    {"查", "Cha"},  {"盖", "Gai"},  {"覃", "Tan"},  {"尉", "Wei"},   {"乐", "Le"},
        {"翟", "Zhai"},  {"石", "Shi"},  {"万", "Wan"},  {"萬", "Wan"},  {"俟", "Si"},    {"吕", "Lv"},
        {"女", "Nv"},    {"略", "Lue"},  {"虐", "Nue"},  {"阿", "A"},    {"嗲", "Dia"},   {"诶", "Ei"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImCode::ToPinyin(c.ch, 1), std::string(c.syllable) + " ") << c.ch;
    for (const char* ch : {"佛", "给", "髟"})
        EXPECT_EQ(ImCode::ToPinyin(ch, 3), "? ") << ch;
}

TEST(ImCode, EveryGb2312CharacterButThreeHasAReading)
{
    for (unsigned lead = 0xB0; lead <= 0xF7; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string ch = tovex::gbkToUtf8(std::string_view(code, 2));
            if (lead == 0xD7 && trail >= 0xFA) // the five empty codes of row D7
                continue;
            const std::string pinyin = ImCode::ToPinyin(ch, 3);
            const bool none = ch == "佛" || ch == "给" || ch == "髟";
            EXPECT_EQ(pinyin == "? ", none) << ch;
        }
    }
}

TEST(ImCode, TableAgreesWithTheProgramsGbkCodes)
{
    // Each code with a reading is the GBK code of its character as the
    // program encodes it, so that the character finds its entry.
    int withReading = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const std::uint16_t number = tovex::kPinyinCodes[(lead - 0x81) * 191 + (trail - 0x40)];
            if (number == 0)
                continue;
            ++withReading;
            ASSERT_LT(number, tovex::kPinyinSyllableCount);
            const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string ch = tovex::gbkToUtf8(std::string_view(code, 2));
            EXPECT_EQ(tovex::utf8ToGbk(ch), std::string(code, 2)) << std::hex << lead << trail;
        }
    }
    EXPECT_GT(withReading, 20000); // all of GBK's ideographs but a few without a Mandarin reading
}

TEST(ImCode, TraditionalFormsReadAsTheirSimplifiedOnes)
{
    EXPECT_EQ(ImCode::ToPinyin("張三", 0), "Z S ");
    EXPECT_EQ(ImCode::ToPinyin("陳麗華", 0), "C L H ");
    EXPECT_EQ(ImCode::ToPinyin("歐陽", 1), "Ou Yang ");
    // Characters without a reading in either script stay without one.
    EXPECT_EQ(ImCode::ToPinyin("给", 2), "? ");
}
