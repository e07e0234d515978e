// The picture of a six-line chart: the heading, then one row per line from
// the top, each with the hidden spirit, the line as a bar, its moving mark,
// what it carries, 世 or 应, and the same for the changed hexagram.
#include "charts/MLiuYaoSearchExt.h"
#include "platform/CanvasLayout.h"

#include "calendar/GanZhi.h"
#include "chart/Hexagrams.h"
#include "chart/LineAttachments.h"
#include "chart/Trigrams.h"

#include <algorithm>

namespace tovex {

namespace {

constexpr int kMargin = 10;
constexpr double kRowHeightFactor = 2.5; // row height in text heights of "国"
constexpr double kHeadingPoints = 13;
constexpr double kRowPoints = 11;

// Paints one line as a bar (yang) or two bars with a gap (yin) in a box of
// the given length, centred on the row's middle; returns the x after it.
int DrawBar(CanvasImage& image, int x, int cy, int length, int thickness, bool yang)
{
    const int top = cy - thickness / 2;
    const int bottom = top + thickness;
    if (yang) {
        image.rect({x, top}, {x + length, bottom}, kBlack);
    } else {
        const int piece = length * 2 / 5;
        image.rect({x, top}, {x + piece, bottom}, kBlack);
        image.rect({x + length - piece, top}, {x + length, bottom}, kBlack);
    }
    return x + length;
}

} // namespace

void MLiuYaoSearchExt::Draw()
{
    if (!image_ || primaryMarked_.empty())
        return;
    CanvasImage& image = *image_;
    image.clear(kWhite);

    CanvasFont heading = image.font;
    heading.pointSize = kHeadingPoints;
    heading.bold = true;
    CanvasFont row = image.font;
    row.pointSize = kRowPoints;
    row.bold = false;

    const int headingHeight = static_cast<int>(kRowHeightFactor * image.textHeight("国", heading));
    const int textHeight = image.textHeight("国", row);
    const int rowHeight = static_cast<int>(kRowHeightFactor * textHeight);
    const int em = image.textWidth("国", row);
    const int barLength = 3 * em;
    const int barThickness = std::max(2, textHeight / 3);
    const int gap = em / 2;
    const int hiddenWidth = hidden_.empty() ? 0 : image.textWidth("兄弟甲子水", row) + gap;
    const int labelWidth = image.textWidth("兄弟甲子水", row) + gap;
    const int markWidth = image.textWidth("○", row) + gap;
    const int roleWidth = image.textWidth("世", row) + 2 * gap;

    int y = kMargin;
    image.text({kMargin, y + (headingHeight - image.textHeight(HeadingText(), heading)) / 2}, HeadingText(), heading);
    y += headingHeight;

    const int upperStem = kUpperAttachedStems[primary_.palace];
    const int lowerStem = LowerAttachedStem(primary_.palace);
    auto text = [&](int x, int rowTop, const std::string& s) {
        image.text({x, rowTop + (rowHeight - textHeight) / 2}, s, row);
    };
    auto role = [](const SixLineHexagram& h, int u) -> std::string {
        return u == h.shiPosition ? "世" : u == h.yingPosition ? "应" : "";
    };

    for (int number = 1; number <= 6; ++number, y += rowHeight) {
        const int u = 6 - number;
        const int cy = y + rowHeight / 2;
        int x = kMargin;
        if (const SixLineHiddenSpirit* h = HiddenAt(number))
            text(x, y, LineLabel(h->relation, number <= 3 ? upperStem : lowerStem, h->branch));
        x += hiddenWidth;

        const char c = primaryMarked_[LineCharIndex(u)];
        x = DrawBar(image, x, cy, barLength, barThickness, IsYangLine(c)) + gap;
        text(x, y, c == '3' ? "○" : c == '4' ? "×" : "　");
        x += markWidth;
        text(x, y, LineLabel(primary_.relations[u], primary_.stems[u], primary_.branches[u]));
        x += labelWidth;
        if (!role(primary_, u).empty())
            text(x, y, role(primary_, u));
        x += roleWidth;
        if (movingCount_ == 0)
            continue;

        x = DrawBar(image, x, cy, barLength, barThickness, IsYangLine(changed_.lines[LineCharIndex(u)])) + gap;
        text(x, y, LineLabel(changed_.relations[u], changed_.stems[u], changed_.branches[u]));
        x += labelWidth;
        if (!role(changed_, u).empty())
            text(x, y, role(changed_, u));
    }
}

} // namespace tovex
