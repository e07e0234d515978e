// The picture of the flow grid: five rows of twelve columns with the
// selected cell shaded, page arrows in the outer columns of a paged row, and
// two lines of text in every cell.
#include "charts/MXianLiuPan.h"
#include "platform/CanvasLayout.h"

#include "calendar/DateText.h"
#include "calendar/GanZhi.h"

#include <algorithm>

namespace tovex {

namespace {

constexpr Color kSilver{192, 192, 192};

std::string LunarMonthNumber(const TFlowCell& c)
{
    return (c.leap ? "闰" : "") + std::to_string(c.lunar.month);
}

// The two lines of a cell's text; the second of a month cell is written smaller.
std::pair<std::string, std::string> CellLines(const TFlowCell& c)
{
    switch (c.level) {
    case 1:
        return {c.label, c.firstAge == c.lastAge ? std::to_string(c.firstAge) + "岁"
                                                 : std::to_string(c.firstAge) + "-" + std::to_string(c.lastAge) + "岁"};
    case 2:
        return {std::to_string(c.age) + "岁", PillarName(c.ganzhi) + std::to_string(ToUserYear(c.year))};
    case 3:
        return {c.label, std::to_string(c.date.month) + "-" + std::to_string(c.date.day) + "(" + LunarMonthNumber(c)
                             + "." + std::to_string(c.lunar.day) + ")"};
    case 4:
        return {c.label, "(" + LunarMonthNumber(c) + "." + std::to_string(c.lunar.day) + ")"};
    default: {
        return {c.label, std::to_string((HourOrdinal(c.ganzhi) * 2 + 23) % 24) + "点"};
    }
    }
}

// The font of a cell's second line: two points smaller in a month cell.
CanvasFont SecondLineFont(const CanvasFont& font, int level)
{
    CanvasFont second = font;
    if (level == 3)
        second.pointSize -= 2;
    return second;
}

} // namespace

int MXianLiuPan::MinimumWidth(const CanvasImage& image)
{
    // The widest texts of each kind of cell: a luck period, a year, a month
    // (its second line smaller), a day and an hour.
    static constexpr struct {
        int level;
        const char* first;
        const char* second;
    } kWidest[] = {{1, "十二运", "100-120岁"}, {2, "120岁", "甲子-4713"}, {3, "子月", "12-30(闰12.30)"},
                   {4, "12-31亥日", "(闰12.30)"}, {5, "子时", "23点"}};
    constexpr int kPadding = 6; // clear of the column rules on both sides
    int widest = 0;
    for (const auto& cell : kWidest) {
        widest = std::max(widest, image.textWidth(cell.first, image.font));
        widest = std::max(widest, image.textWidth(cell.second, SecondLineFont(image.font, cell.level)));
    }
    return kColumns * (widest + kPadding);
}

int MXianLiuPan::MinimumHeight(const CanvasImage& image, int top)
{
    return top + kLevels * 3 * image.textHeight("国", image.font) + 1;
}

void MXianLiuPan::Draw(CanvasImage& image, int top, int minRowHeight)
{
    image.clear(kWhite);
    const int rowHeight = std::max(3 * image.textHeight("国", image.font), minRowHeight);
    int rowTop = top;
    for (int row = 0; row < kLevels; ++row, rowTop += rowHeight) {
        views_[row].left = 0;
        views_[row].top = rowTop;
        views_[row].right = image.width;
        views_[row].bottom = rowTop + rowHeight;
        DrawLevel(image, row, rowTop, rowHeight);
    }
    image.line({0, rowTop}, {image.width, rowTop});
    image.line({0, top}, {0, rowTop});
    image.line({image.width - 1, top}, {image.width - 1, rowTop});
}

void MXianLiuPan::DrawLevel(CanvasImage& image, int row, int top, int height)
{
    const TFlowLevel& level = levels_[row];
    const TLevelView& view = views_[row];
    const int width = image.width / kColumns;
    const int bottom = top + height;

    // The column of the selected cell, shaded first so that the lines stay on top.
    const int selectedColumn = level.paged ? view.selected - view.firstVisible + 1 : view.selected - view.firstVisible;
    const bool selectedShown =
        level.count > 0 && (level.paged ? selectedColumn >= 1 && selectedColumn <= kPageSize
                                        : selectedColumn >= 0 && selectedColumn < kColumns);
    if (selectedShown)
        image.rect({selectedColumn * width + 1, top + 1}, {(selectedColumn + 1) * width, bottom}, kSilver);

    image.line({0, top}, {image.width, top});
    for (int column = 1; column < kColumns; ++column)
        image.line({column * width, top}, {column * width, bottom});

    for (int column = 0; column < kColumns; ++column) {
        const int left = column * width;
        if (level.paged && (column == 0 || column == kColumns - 1)) {
            const int cx = left + width / 2;
            const int cy = top + height / 2;
            const int dx = width / 6;
            const int dy = height / 6;
            if (column == 0)
                image.polygon({{cx - dx, cy}, {cx + dx, cy - dy}, {cx + dx, cy + dy}}, kBlue);
            else
                image.polygon({{cx - dx, cy + dy}, {cx - dx, cy - dy}, {cx + dx, cy}}, kBlue);
            continue;
        }
        const int index = level.paged ? view.firstVisible + column - 1 : view.firstVisible + column;
        if (index < level.count)
            DrawCellText(image, level.cells[index], left, top, width, height);
    }
}

void MXianLiuPan::DrawCellText(CanvasImage& image, const TFlowCell& cell, int left, int top, int width,
                               int height) const
{
    const auto [first, second] = CellLines(cell);
    const CanvasFont secondFont = SecondLineFont(image.font, cell.level);
    const int half = height / 2;
    auto put = [&](const std::string& text, const CanvasFont& font, int halfTop) {
        const int x = left + (width - image.textWidth(text, font)) / 2;
        const int y = halfTop + (half - image.textHeight(text, font)) / 2;
        image.text({x, y}, text, font);
    };
    put(first, image.font, top);
    put(second, secondFont, top + half);
}

} // namespace tovex
