#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The character tables of the free-text birth data reader (MFuzzyInput). All
// work on whole characters (code points); a table of alternatives is a list of
// strings tried in order.
namespace tovex::fuzzy {

// Characters that end a token: blank, punctuation in ASCII and full width.
// Line breaks and tabs separate as well (see IsSeparator).
inline constexpr std::u32string_view kSeparators = U" ,.\"()[]\u3000，。“（）【】—-:：*#=";

// Unit characters closing each date field; either character closes the hour.
inline constexpr std::u32string_view kYearUnit = U"年";
inline constexpr std::u32string_view kMonthUnit = U"月";
inline constexpr std::u32string_view kDayUnit = U"日";
inline constexpr std::u32string_view kHourUnits = U"点时";
inline constexpr std::u32string_view kMinuteUnit = U"分";

// Characters of a number written with Arabic digits (ASCII or full width) and
// its minus sign.
inline constexpr std::u32string_view kArabicRun = U"0123456789０１２３４５６７８９-－";

// Characters of a number written in Chinese: the digits and the characters
// that name months, days, stems and branches.
inline constexpr std::u32string_view kChineseRun = U"○〇零亥癸一正初子甲二廿丑乙三寅丙四卯丁五辰戊六巳己七午庚八未辛九申壬十酉戌";

// Chinese digits by value.
inline constexpr std::array<std::u32string_view, 10> kChineseDigits = {
    U"○〇零", U"一", U"二", U"三", U"四", U"五", U"六", U"七", U"八", U"九"};

// Month names of a lunar date; entry k - 1 holds the names of month k.
inline constexpr std::array<std::array<std::u32string_view, 2>, 12> kMonthNames = {{
    {U"一", U"正"}, {U"二", U""}, {U"三", U""}, {U"四", U""}, {U"五", U"仲夏"}, {U"六", U""},
    {U"七", U"伏"}, {U"八", U""}, {U"九", U"菊"}, {U"十", U"冬"}, {U"十一", U"寒"}, {U"十二", U"腊"},
}};

// Day names of a lunar date; entry k - 1 holds the names of day k.
inline constexpr std::array<std::array<std::u32string_view, 2>, 30> kDayNames = {{
    {U"初一", U""},   {U"初二", U""},   {U"初三", U""},   {U"初四", U""},   {U"初五", U""},
    {U"初六", U""},   {U"初七", U""},   {U"初八", U""},   {U"初九", U""},   {U"初十", U""},
    {U"十一", U""},   {U"十二", U""},   {U"十三", U""},   {U"十四", U""},   {U"十五", U""},
    {U"十六", U""},   {U"十七", U""},   {U"十八", U""},   {U"十九", U""},   {U"二十", U""},
    {U"廿一", U"二十一"}, {U"廿二", U"二十二"}, {U"廿三", U"二十三"}, {U"廿四", U"二十四"}, {U"廿五", U"二十五"},
    {U"廿六", U"二十六"}, {U"廿七", U"二十七"}, {U"廿八", U"二十八"}, {U"廿九", U"二十九"}, {U"三十", U""},
}};

// Stems by stem index (0 = 癸, 1 = 甲 … 9 = 壬) and branches by branch index
// (0 = 亥, 1 = 子 … 11 = 戌), as the sexagenary numbering counts them.
inline constexpr std::u32string_view kStems = U"癸甲乙丙丁戊己庚辛壬";
inline constexpr std::u32string_view kBranches = U"亥子丑寅卯辰巳午未申酉戌";

// Short names of the 34 provinces, in the order of the province list.
inline constexpr std::array<std::u32string_view, 34> kProvinceShortNames = {
    U"福建", U"北京", U"天津", U"河北", U"山西", U"内蒙古", U"辽宁", U"吉林", U"黑龙江",
    U"上海", U"江苏", U"浙江", U"安徽", U"江西", U"山东", U"河南", U"湖北", U"湖南",
    U"广东", U"广西", U"海南", U"四川", U"重庆", U"贵州", U"云南", U"西藏", U"陕西",
    U"甘肃", U"青海", U"宁夏", U"新疆", U"台湾", U"香港", U"澳门"};

// Calendar markers: entry 0 Gregorian, entry 1 lunar.
inline constexpr std::array<std::array<std::u32string_view, 3>, 2> kCalendarMarkers = {{
    {U"公历", U"阳历", U"新历"},
    {U"农历", U"阴历", U"旧历"},
}};

// Sex markers: entry 0 female, entry 1 male. A lone 男 or 女 is tried before them.
inline constexpr std::array<std::array<std::u32string_view, 4>, 2> kSexMarkers = {{
    {U"女命", U"坤造", U"女士", U"小姐"},
    {U"男命", U"乾造", U"先生", U""},
}};
inline constexpr char32_t kMaleChar = U'男';
inline constexpr char32_t kFemaleChar = U'女';

// Marks a year counted from the founding of the Republic (year 1 = 1912).
inline constexpr std::u32string_view kRepublicMarker = U"民国";
inline constexpr int kRepublicYearOffset = 1911;
inline constexpr int kRepublicMaxYear = 300;

// Classes of a character, looked up in a table built once from the sets
// above: whether it ends a token (one of kSeparators, or a line break or tab,
// so that a text copied with its line ends separates at them), belongs to an
// Arabic number, or to a Chinese one.
inline constexpr std::uint8_t kSeparatorClass = 1;
inline constexpr std::uint8_t kArabicRunClass = 2;
inline constexpr std::uint8_t kChineseRunClass = 4;
std::uint8_t CharClass(char32_t c);

inline bool IsSeparator(char32_t c) { return CharClass(c) & kSeparatorClass; }
inline bool IsArabicRun(char32_t c) { return CharClass(c) & kArabicRunClass; }
inline bool IsChineseRun(char32_t c) { return CharClass(c) & kChineseRunClass; }

// Value 0 … 9 of a Chinese digit, or -1.
constexpr int ChineseDigitValue(char32_t c)
{
    for (std::size_t v = 0; v < kChineseDigits.size(); ++v)
        if (kChineseDigits[v].find(c) != std::u32string_view::npos)
            return static_cast<int>(v);
    return -1;
}

} // namespace tovex::fuzzy
