// The pictures of the flow grid and the six-line chart as painted: the
// rectangles of the layout land on the expected device pixels at scale 1
// and 2. Fonts may differ between machines, so no pixel of text is compared.
#include "UiFixture.h"

#include "calendar/JulianDay.h"
#include "calendar/MonthPage.h"
#include "charts/MXianLiuPan.h"
#include "charts/ZhouYiText.h"
#include "support/TypedMoment.h"
#include "widgets/CanvasPainter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cmath>

using namespace tovex;

namespace {

// Twelve luck periods of nine ages from a birth on 2024-01-20 10:30.
NatalBlock Natal()
{
    NatalBlock n{};
    n.birthJd = RecToJulianDay(test::Moment("2024-01-20 10:30"));
    n.ganzhiYear = 2023;
    for (int i = 0; i < 12; ++i) {
        n.periods[i + 1].firstAge = static_cast<std::uint8_t>(1 + 9 * i);
        n.periods[i + 1].lastAge = static_cast<std::uint8_t>(9 + 9 * i);
        n.periods[i + 1].number = static_cast<std::uint8_t>(i + 1);
    }
    return n;
}

QRect Scaled(const QRect& r, int scale) { return QRect(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale); }

// The bounding box of the pixels of a colour inside a region.
QRect BoxOf(const QImage& image, const QRect& region, QRgb color)
{
    QRect box;
    const QRect area = region.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool IsBlack(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0; }

class CanvasPaint : public ::testing::TestWithParam<int> {
protected:
    QtTextMeasure measure;
};

TEST_P(CanvasPaint, GridCellsSelectionAndArrowsLandWhereTheLayoutPutsThem)
{
    const int scale = GetParam();
    MXianLiuPan grid;
    grid.SetClock([] { return TDateTimeRec{2024, 3, 25, 12, 0}; }); // the day row on its second page
    grid.LoadNatal(Natal());
    CanvasImage canvas;
    canvas.width = 1012;
    canvas.height = 260;
    canvas.font = CanvasFont{"宋体", 11.5, false};
    canvas.measure = &measure;
    grid.Draw(canvas, 5);
    ASSERT_TRUE(grid.Level(3).paged);
    ASSERT_GT(grid.View(3).firstVisible, 0);

    const QImage image = RenderCanvas(canvas, scale);
    ASSERT_EQ(image.width(), canvas.width * scale);

    // Every cell's frame: the separator at its left edge is black, the pixels
    // just beside it are not.
    for (int row = 0; row < MXianLiuPan::kLevels; ++row) {
        const TLevelView& v = grid.View(row);
        const int w = (v.right - v.left) / MXianLiuPan::kColumns;
        const int y = (v.top + 2) * scale; // below the row's top border, above any text
        for (int column = 1; column < MXianLiuPan::kColumns; ++column) {
            const int x = (v.left + column * w) * scale;
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            for (int d = 0; d < scale; ++d)
                EXPECT_TRUE(IsBlack(image, x + d, y));
            EXPECT_FALSE(IsBlack(image, x - 1, y));
            EXPECT_FALSE(IsBlack(image, x + scale, y));
        }
        const int x = (v.left + w / 2) * scale;
        for (int d = 0; d < scale; ++d)
            EXPECT_TRUE(IsBlack(image, x, v.top * scale + d)) << "top border of row " << row;
        EXPECT_FALSE(IsBlack(image, x, v.top * scale + scale)) << "below the border of row " << row;
    }

    // Each filled rectangle (the selected cells) covers exactly its pixels.
    // The triangles of the page buttons lie within their corners' box.
    int rects = 0, arrows = 0;
    for (const CanvasItem& item : canvas.items) {
        const QRgb rgb = qRgb(item.color.r, item.color.g, item.color.b);
        if (item.kind == CanvasItem::Kind::Rect) {
            const QRect layout(QPoint(item.points[0].x, item.points[0].y),
                               QPoint(item.points[1].x - 1, item.points[1].y - 1));
            // One pixel around it: the frame, never a neighbouring cell.
            EXPECT_EQ(BoxOf(image, Scaled(layout, scale).adjusted(-1, -1, 1, 1), rgb), Scaled(layout, scale));
            ++rects;
        } else if (item.kind == CanvasItem::Kind::Polygon) {
            QRect corners;
            for (const CanvasPoint& p : item.points)
                corners |= QRect(p.x, p.y, 1, 1);
            const QRect box = BoxOf(image, Scaled(corners, scale).adjusted(-4, -4, 4, 4), rgb);
            const QRect expected = Scaled(corners, scale);
            EXPECT_LE(std::abs(box.left() - expected.left()), scale);
            EXPECT_LE(std::abs(box.right() - expected.right()), scale);
            EXPECT_LE(std::abs(box.top() - expected.top()), scale);
            EXPECT_LE(std::abs(box.bottom() - expected.bottom()), scale);
            ++arrows;
        }
    }
    EXPECT_EQ(rects, 5);  // one selected cell in every row
    EXPECT_EQ(arrows, 2); // the day row's page buttons
}

TEST_P(CanvasPaint, SixLineBarsCoverExactlyTheirRectangles)
{
    const int scale = GetParam();
    CanvasImage canvas;
    canvas.measure = &measure;
    MLiuYaoSearchExt chart;
    chart.SetImage(&canvas);
    ASSERT_TRUE(chart.Cast(NameCastRequest(59, 2))) << chart.Message(); // 地天泰, 九三 moving
    const QRect extent = CanvasExtent(canvas);
    canvas.width = extent.width() + 10;
    canvas.height = extent.height() + 10;
    const QImage image = RenderCanvas(canvas, scale);

    int bars = 0;
    for (const CanvasItem& item : canvas.items) {
        if (item.kind != CanvasItem::Kind::Rect)
            continue;
        const QRect layout(QPoint(item.points[0].x, item.points[0].y),
                           QPoint(item.points[1].x - 1, item.points[1].y - 1));
        EXPECT_EQ(BoxOf(image, Scaled(layout, scale).adjusted(-scale, -scale, scale, scale), qRgb(0, 0, 0)),
                  Scaled(layout, scale));
        ++bars;
    }
    // A yang line is one bar, a yin line two: 地天泰 (3 + 3 × 2) changing into 地泽临 (2 + 4 × 2).
    EXPECT_EQ(bars, 9 + 10);
}

INSTANTIATE_TEST_SUITE_P(Scales, CanvasPaint, ::testing::Values(1, 2));

// The chosen day's frame of the month page is a solid band at a fractional
// screen scale, on the left and top edges of its cell alike.
TEST(MonthPagePaint, TheChosenDaysFrameIsSolidAtOneAndAHalf)
{
    QtTextMeasure measure;
    MYiDateEx cal;
    const MonthPage page = BuildMonthPage(cal, test::Moment("2024-02-10 08:00")); // row 2, column 5
    CanvasImage canvas;
    canvas.width = 450;
    canvas.height = 330;
    canvas.font.pointSize = 9;
    canvas.measure = &measure;
    DrawMonthPage(page, canvas);
    const qreal scale = 1.5;
    const QImage image = RenderCanvas(canvas, scale);
    const int left = 5 * (450 / 7), top = 2 * (330 / 7);
    const int band = 3; // pixels of the frame
    auto red = [&image](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == (qRgb(255, 0, 0) & 0xFFFFFF); };
    const int midY = qRound((top + 330 / 14) * scale), midX = qRound((left + 450 / 14) * scale);
    for (int d = int(std::ceil(left * scale)); d < int(std::floor((left + band) * scale)); ++d)
        EXPECT_TRUE(red(d, midY)) << "x " << d;
    for (int d = int(std::ceil(top * scale)); d < int(std::floor((top + band) * scale)); ++d)
        EXPECT_TRUE(red(midX, d)) << "y " << d;
}

TEST(CanvasSave, PngAtTheScreenScaleAndSvg)
{
    CanvasImage canvas;
    QtTextMeasure measure;
    canvas.measure = &measure;
    canvas.width = 120;
    canvas.height = 40;
    canvas.rect({10, 10}, {30, 20}, kBlue);
    canvas.text({40, 10}, "国", CanvasFont{});
    const QString dir = QDir::tempPath() + QStringLiteral("/tovex-canvas-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    QString error;
    ASSERT_TRUE(SaveCanvas(canvas, dir + "/a.png", 2, error)) << error.toStdString();
    EXPECT_EQ(QImage(dir + "/a.png").size(), QSize(240, 80));
    ASSERT_TRUE(SaveCanvas(canvas, dir + "/a.svg", 1, error)) << error.toStdString();
    QFile svg(dir + "/a.svg");
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
    EXPECT_FALSE(SaveCanvas(canvas, dir + "/missing/a.png", 1, error));
    EXPECT_FALSE(error.isEmpty());
    QDir(dir).removeRecursively();
}

} // namespace
