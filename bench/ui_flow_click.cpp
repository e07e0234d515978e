// A click on the flow grid as the picker handles it, without the screen:
// the hit test with the rows below rebuilt, the grid laid out with the
// window's font metrics and painted into an image, the flow calculation and
// the flow report written into a text document. Offscreen platform.
#include "calendar/JulianDay.h"
#include "chart/MTovexPan.h"
#include "charts/MXianLiuPan.h"
#include "platform/ReportWriter.h"
#include "widgets/CanvasPainter.h"
#include "widgets/RichDocQt.h"
#include "OffscreenApp.h"

#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace tovex;

// The centre of a cell of the last layout.
QPoint CellCentre(const MXianLiuPan& grid, int row, int column)
{
    const TLevelView& v = grid.View(row);
    const int w = (v.right - v.left) / MXianLiuPan::kColumns;
    return {v.left + column * w + w / 2, (v.top + v.bottom) / 2};
}

// Clicks on every row in turn; a click on the luck row rebuilds all four rows below it.
void BM_ClickToReport(benchmark::State& state)
{
    bench::OffscreenApp();
    MTovexPan engine;
    engine.SetSettingsFile("/nonexistent/set.ini");
    ChartRequest birth;
    birth.date = {1984, 6, 15, 9, 30};
    if (!engine.Calculate(birth))
        throw std::runtime_error(engine.Message());

    QTextDocument pane;
    QtReportMirror mirror(pane);
    ReportWriter report;
    report.setListener(&mirror);
    MXianLiuPan grid;
    grid.SetClock([] { return TDateTimeRec{2024, 3, 10, 12, 0}; });
    grid.SetReportEdit(&report);
    grid.LoadNatal(engine.NatalBlock());

    QtTextMeasure measure;
    CanvasImage canvas;
    canvas.width = 1012;
    canvas.height = 260;
    canvas.font = CanvasFont{"宋体", 11.5, false};
    canvas.measure = &measure;
    grid.Draw(canvas, 5);

    const int columns[] = {2, 3, 4, 5, 1};
    int step = 0;
    int reports = 0;
    for (auto _ : state) {
        const int row = step % MXianLiuPan::kLevels;
        const QPoint at = CellCentre(grid, row, columns[(step / MXianLiuPan::kLevels) % 5] + (row == 3));
        ++step;
        if (grid.HitTest(at.x(), at.y()) != 0)
            continue;
        grid.Draw(canvas, 5);
        benchmark::DoNotOptimize(RenderCanvas(canvas, 1));
        if (!engine.CalculateFlow(JulianDayToRec(grid.ChosenMoment())))
            throw std::runtime_error(engine.Message());
        grid.LoadFlow(engine.FlowBlock());
        grid.WriteReport();
        ++reports;
    }
    // The share of clicks that reached a report (a refused click writes none).
    state.counters["reports"] = benchmark::Counter(reports, benchmark::Counter::kAvgIterations);
    report.setListener(nullptr);
}
BENCHMARK(BM_ClickToReport)->Unit(benchmark::kMillisecond);

} // namespace
