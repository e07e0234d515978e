#include "calendar/MonthPage.h"

#include "calendar/DateText.h"
#include "calendar/EraTable.h"
#include "calendar/Festivals.h"
#include "calendar/GanZhi.h"
#include "calendar/JulianDay.h"
#include "calendar/SolarTerms.h"
#include "platform/TextEncoding.h"

#include <algorithm>

namespace tovex {

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 7;
constexpr int kFrameWidth = 3;
// A lunar text wider than this many GBK bytes is written smaller.
constexpr std::size_t kLongLunarBytes = 10;
constexpr double kLongLunarPt = 8;
// Room left between a text and the cell's rules, pixels.
constexpr int kCellPadding = 8;

std::string LunarText(const TDateTimeRec& lunar, bool leap)
{
    return MYiDateEx::LunarMonthName(lunar.month, leap) + MYiDateEx::LunarDayName(lunar.day);
}

std::vector<TTermRec> MonthTerms(const MYiDateEx& cal, const TDateTimeRec& month)
{
    TTermList list;
    const int count = cal.YearTerms(month.year, list);
    std::vector<TTermRec> terms;
    for (int i = 0; i < count; ++i) {
        if (list[i].time.month == month.month)
            terms.push_back(list[i]);
    }
    return terms;
}

std::string TermText(const std::vector<TTermRec>& terms)
{
    std::string text;
    for (const TTermRec& t : terms) {
        text += std::string(kTermNames[t.index]) + ":" + std::to_string(t.time.day) + "日" + std::to_string(t.time.hour)
                + "时" + std::to_string(t.time.minute) + "分\r\n\r\n";
    }
    return text;
}

std::string PillarText(const TFourPillars& p)
{
    return PillarName(p.year) + "年\r\n" + PillarName(p.month) + "月\r\n" + PillarName(p.day) + "日\r\n"
           + PillarName(p.hour) + "时";
}

// The cell rectangle of grid row and column in an image of the given size.
struct CellBox {
    int left, top, width, height;
};

CellBox CellAt(int width, int height, int row, int column)
{
    const int w = width / kColumns;
    const int h = height / kRows;
    return {column * w, row * h, w, h};
}

void CentredText(CanvasImage& image, const CellBox& box, int top, const std::string& text, const CanvasFont& font,
                 Color color)
{
    const int x = box.left + (box.width - image.textWidth(text, font)) / 2;
    image.text({x, top}, text, font, color);
}

// The font, made smaller where the text is wider than the room, at which a
// text fits a width.
CanvasFont FittedFont(const CanvasImage& image, const std::string& text, CanvasFont font, int room)
{
    constexpr double kSmallestPt = 4;
    const int width = image.textWidth(text, font);
    if (width <= room || width <= 0)
        return font;
    font.pointSize = std::max(kSmallestPt, font.pointSize * room / width);
    while (font.pointSize > kSmallestPt && image.textWidth(text, font) > room)
        font.pointSize = std::max(kSmallestPt, font.pointSize - 0.5);
    return font;
}

} // namespace

int PageMonthDays(const TDateTimeRec& date)
{
    return InYearRange(date.year) && IsValidDate(date) ? CivilMonthDays(date.year, date.month) : 0;
}

MonthPage BuildMonthPage(MYiDateEx& cal, const TDateTimeRec& moment)
{
    MonthPage page;
    page.moment = moment;
    page.monthDays = PageMonthDays(moment);
    page.title = std::to_string(ToUserYear(moment.year)) + "年" + std::to_string(moment.month) + "月";

    page.terms = MonthTerms(cal, moment);
    page.termText = TermText(page.terms);

    TDateTimeRec date = moment;
    date.day = 1;
    date.hour = 0;
    date.minute = 0;
    const int firstColumn = (cal.WeekDay(date) + 6) % 7;
    TDateTimeRec lunar;
    int lunarMonthDays = 0;
    bool leap = cal.SolarToLunar(date, lunar, lunarMonthDays);
    // Day by day, so that October 1582 goes from the 4th to the 15th.
    for (int j = 1; j <= page.monthDays; ++j) {
        MonthPageDay day;
        day.day = date.day;
        day.cell = firstColumn + j - 1;
        day.dayText = j == 1 ? std::to_string(moment.month) + "月" : std::to_string(date.day);
        for (const TTermRec& t : page.terms) {
            if (t.time.day == date.day) {
                day.term = true;
                day.termIndex = t.index;
                day.dayText += std::string(" ") + kTermNames[t.index];
            }
        }
        // The next day's lunar date tells whether this one closes the year.
        TDateTimeRec next = date;
        NextDay(next);
        TDateTimeRec nextLunar;
        int nextMonthDays = 0;
        const bool nextLeap = cal.SolarToLunar(next, nextLunar, nextMonthDays);
        day.lunar = lunar;
        day.leap = leap;
        day.lunarMonthDays = lunarMonthDays;
        day.lunarText = LunarText(lunar, leap);
        day.festival = TraditionalFestival(lunar.month, lunar.day, leap,
                                           !nextLeap && nextLunar.month == 1 && nextLunar.day == 1);
        page.days.push_back(std::move(day));
        lunar = nextLunar;
        leap = nextLeap;
        lunarMonthDays = nextMonthDays;
        date = next;
    }

    page.pillars = cal.FourPillars(moment, moment, kZiNextDayNextHour);
    page.eraNames = MEraTable().EraNames(page.pillars.pillarYear);
    page.eraText = page.eraNames + "  【" + std::string(kAnimalChars[BranchOfPillar(page.pillars.year)]) + "年】";
    page.pillarText = PillarText(page.pillars);
    return page;
}

namespace {

// The fonts of a page, grown with the image.
struct PageFonts {
    CanvasFont header, day, term, lunar, longLunar;
};

PageFonts FontsFor(const CanvasImage& image)
{
    const double scale =
        std::max(1.0, std::min(double(image.width) / kMonthPageWidth, double(image.height) / kMonthPageHeight));
    auto sized = [&image](double pointSize) {
        CanvasFont f = image.font;
        f.pointSize = pointSize;
        return f;
    };
    const double base = image.font.pointSize;
    return {sized((base + 3) * scale), sized((base + 5) * scale), sized((base + 1) * scale), sized(base * scale),
            sized(kLongLunarPt * scale)};
}

// The pixel column or row of a rule: the last rule of an image whose size is
// a whole number of cells lies on its last pixel rather than beyond it.
int RuleAt(int position, int size)
{
    return std::min(position, size - 1);
}

void DrawGrid(CanvasImage& image, const PageFonts& fonts)
{
    const int cellW = image.width / kColumns;
    const int cellH = image.height / kRows;
    const int right = RuleAt(kColumns * cellW, image.width);
    const int bottom = RuleAt(kRows * cellH, image.height);
    for (int i = 0; i <= kColumns; ++i)
        image.line({RuleAt(i * cellW, image.width), 0}, {RuleAt(i * cellW, image.width), bottom});
    for (int i = 0; i <= kRows; ++i)
        image.line({0, RuleAt(i * cellH, image.height)}, {right, RuleAt(i * cellH, image.height)});

    static constexpr const char* kHeader[kColumns] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    for (int c = 0; c < kColumns; ++c) {
        const CellBox box = CellAt(image.width, image.height, 0, c);
        const CanvasFont font = FittedFont(image, kHeader[c], fonts.header, box.width - kCellPadding);
        const int top = box.top + (box.height - image.textHeight(kHeader[c], font)) / 2;
        CentredText(image, box, top, kHeader[c], font, c >= 5 ? kPageRed : kPageGreen);
    }
}

// The day number (and term) in the upper half of the cell, the lunar date
// and a festival centred in the lower half; where they do not fit there,
// stacked evenly over the cell, written smaller when even that is too
// little. Every text stays clear of the rules and of the chosen day's frame.
void DrawDay(CanvasImage& image, const CellBox& box, const MonthPageDay& day, const PageFonts& fonts)
{
    const int room = box.width - kCellPadding; // the padding keeps clear of the frame too
    const CanvasFont upper =
        FittedFont(image, day.dayText, day.term ? fonts.term : fonts.day, room);
    CanvasFont lower = gbkWidth(day.lunarText) > kLongLunarBytes ? fonts.longLunar : fonts.lunar;
    lower = FittedFont(image, day.lunarText, lower, room);
    CanvasFont festival = day.festival.empty() ? fonts.lunar : FittedFont(image, day.festival, fonts.lunar, room);

    const int inner = box.height - 2 * (kFrameWidth + 1);
    const int upperH = image.textHeight(day.dayText, upper);
    auto lowerHeight = [&] {
        return image.textHeight(day.lunarText, lower) +
               (day.festival.empty() ? 0 : image.textHeight(day.festival, festival));
    };
    if (upperH + lowerHeight() > inner && lowerHeight() > 0) {
        const double shrink = std::max(0.0, double(inner - upperH)) / lowerHeight();
        lower.pointSize = std::max(4.0, lower.pointSize * shrink);
        festival.pointSize = std::max(4.0, std::min(festival.pointSize, festival.pointSize * shrink));
    }
    const int lunarH = image.textHeight(day.lunarText, lower);
    const int lowerH = lowerHeight();
    const int half = box.height / 2;
    const int edge = kFrameWidth + 1; // the frame and the rule
    int upperTop = box.top + (half - upperH) / 2;
    int lunarTop = box.top + half + (box.height - half - lowerH) / 2;
    if (upperTop < box.top + edge || lunarTop < upperTop + upperH || lunarTop + lowerH > box.top + box.height - edge) {
        const int gap = std::max(0, (inner - upperH - lowerH) / 3);
        upperTop = box.top + edge + gap;
        lunarTop = upperTop + upperH + gap;
    }
    CentredText(image, box, upperTop, day.dayText, upper, day.term ? kPageRed : kPageBlue);
    CentredText(image, box, lunarTop, day.lunarText, lower, kBlack);
    if (!day.festival.empty())
        CentredText(image, box, lunarTop + lunarH, day.festival, festival, kPageRed);
}

// The chosen day's frame: a red band three pixels wide just inside the
// cell's rules, drawn as four filled strips so that it stays solid at any
// screen scale.
void DrawFrame(CanvasImage& image, const CellBox& box)
{
    const int l = box.left, t = box.top;
    const int r = RuleAt(box.left + box.width, image.width) + 1; // exclusive
    const int b = RuleAt(box.top + box.height, image.height) + 1;
    image.rect({l, t}, {r, t + kFrameWidth}, kRed);
    image.rect({l, b - kFrameWidth}, {r, b}, kRed);
    image.rect({l, t}, {l + kFrameWidth, b}, kRed);
    image.rect({r - kFrameWidth, t}, {r, b}, kRed);
}

} // namespace

void DrawMonthPage(const MonthPage& page, CanvasImage& image)
{
    image.clear(kPageBackground);
    const PageFonts fonts = FontsFor(image);
    DrawGrid(image, fonts);
    for (const MonthPageDay& day : page.days) {
        const CellBox box = CellAt(image.width, image.height, day.cell / kColumns + 1, day.cell % kColumns);
        DrawDay(image, box, day, fonts);
        if (day.day == page.moment.day)
            DrawFrame(image, box);
    }
}

int MonthPageDayAt(const MonthPage& page, int width, int height, CanvasPoint point)
{
    const int cellW = width / kColumns;
    const int cellH = height / kRows;
    if (cellW <= 0 || cellH <= 0 || point.x < 0 || point.y < 0 || point.x >= kColumns * cellW)
        return 0;
    const int cell = (point.y / cellH) * kColumns + point.x / cellW - kColumns;
    for (const MonthPageDay& day : page.days) {
        if (day.cell == cell)
            return day.day;
    }
    return 0;
}

bool StepPageMonth(TDateTimeRec& moment, int delta)
{
    int year = moment.year;
    int month = moment.month + delta;
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    if (!InYearRange(year))
        return false;
    moment.year = static_cast<std::int16_t>(year);
    moment.month = static_cast<std::int16_t>(month);
    moment.day = 1;
    return true;
}

bool StepPageYear(TDateTimeRec& moment, int delta)
{
    TDateTimeRec moved = moment;
    moved.year = static_cast<std::int16_t>(moment.year + delta);
    if (!InYearRange(moved.year))
        return false;
    // A day missing in the other year (29 February, 5 … 14 October 1582)
    // falls back to the nearest earlier day that exists.
    while (moved.day > 1 && PageMonthDays(moved) == 0)
        --moved.day;
    moment = moved;
    return true;
}

bool StepPageDay(TDateTimeRec& moment, int days)
{
    const TDateTimeRec moved = JulianDayToRec(RecToJulianDay(moment) + days);
    if (!InYearRange(moved.year))
        return false;
    moment = moved;
    return true;
}

} // namespace tovex
