// The perpetual calendar's month page: computing a page (days, lunar dates,
// terms, festivals, pillars, eras), laying out its picture, and painting it
// as the window does. Stepping month after month is what Page Down does; a
// jump to a far year starts from a calendar whose caches hold nothing near.
// Offscreen platform.
#include "OffscreenApp.h"
#include "calendar/MonthPage.h"
#include "widgets/CanvasPainter.h"
#include "widgets/WindowConstants.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

using namespace tovex;

// Page Down through the months of 2020 … 2029 with one calendar.
void BM_MonthPageNextMonth(benchmark::State& state)
{
    MYiDateEx cal;
    TDateTimeRec moment{2020, 1, 1, 12, 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildMonthPage(cal, moment));
        StepPageMonth(moment, 1);
        if (moment.year == 2030)
            moment.year = 2020;
    }
}
BENCHMARK(BM_MonthPageNextMonth)->Unit(benchmark::kMillisecond);

// A page of a year far from the last one, on a fresh calendar each time.
void BM_MonthPageColdCalendar(benchmark::State& state)
{
    int year = -4000;
    for (auto _ : state) {
        MYiDateEx cal;
        benchmark::DoNotOptimize(BuildMonthPage(cal, {static_cast<std::int16_t>(year), 6, 15, 12, 0}));
        year = year > 9000 ? -4000 : year + 977;
    }
}
BENCHMARK(BM_MonthPageColdCalendar)->Unit(benchmark::kMillisecond);

// Layout and painting of one page at the window's size (450 × 330) and at
// twice that, with the metrics of the real fonts.
void BM_MonthPagePaint(benchmark::State& state)
{
    bench::OffscreenApp();
    QWidget widget;
    const QtTextMeasure measure;
    MYiDateEx cal;
    const MonthPage page = BuildMonthPage(cal, {2024, 2, 4, 23, 30});
    const int scale = static_cast<int>(state.range(0));
    QImage target(450 * scale, 330 * scale, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        CanvasImage image;
        image.width = target.width();
        image.height = target.height();
        image.font.pointSize = kWindowFontPt;
        image.measure = &measure;
        DrawMonthPage(page, image);
        QPainter painter(&target);
        PaintCanvas(painter, image);
    }
}
BENCHMARK(BM_MonthPagePaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
