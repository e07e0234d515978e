/*
 * Builds the flow moment picker around a shared MXianLiuPan grid and MTovexPan engine. The grid is
 * painted on a CanvasView inside a scroll area, and a fixed side panel holds a year edit with
 * arrows, four moment lists and two pick buttons. Every way of picking a moment ends in
 * showChosenMoment, which puts the grid's chosen moment into the controls, repaints the grid and
 * runs the flow calculation. These ways are a mouse click, Enter or Space on the keyboard-focused
 * cell, a typed year with the lists, or the present moment. Painting sizes the canvas to the view,
 * fits the font, draws the grid, and then hands the cell and focus rectangles to the view.
 * cellRect reads the level extents that the last Draw left, so it only means something after a
 * paint.
 */
#include "charts/ui/TFrmClickXian.h"

#include "calendar/DateText.h"
#include "calendar/JulianDay.h"
#include "calendar/LocalMoment.h"
#include "chart/MTovexPan.h"
#include "charts/MXianLiuPan.h"
#include "platform/Prompter.h"
#include "platform/TextParse.h"
#include "widgets/CanvasView.h"
#include "widgets/FieldFocus.h"
#include "widgets/MUiFont.h"
#include "widgets/MomentControls.h"
#include "widgets/MomentLists.h"
#include "widgets/ScreenFit.h"
#include "widgets/UpDown.h"
#include "widgets/WindowConstants.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tovex {

namespace {

// Top offset of the grid on the canvas. Draw and MinimumHeight both get it, and it is taken off
// the height before the rows share it, so every use must pass the same value.
constexpr int kGridTop = 5;
// The width of the grid at which the canvas font is the window font + 1.
constexpr int kBaseGridWidth = 1012;
// How many text heights the whole grid needs, which fitCanvasFont uses to scale the font by
// height: with the five levels of rows 0..4 it is 15.
constexpr int kRowsOfText = 3 * MXianLiuPan::kLevels; // a row is three text heights

} // namespace

// The grid, engine and prompter are held by reference, so they must outlive the dialog.
TFrmClickXian::TFrmClickXian(MXianLiuPan& grid, MTovexPan& engine, Prompter& prompter, MUiFont* uiFont,
                             QWidget* parent)
    : QDialog(parent), grid_(grid), engine_(engine), prompter_(prompter)
{
    setObjectName(QStringLiteral("FrmClickXian"));
    setWindowTitle(QStringLiteral("大限-流年-流月-流日-流时选择"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(kWindowFontPt);
    setFont(font);

    Img = new CanvasView(prompter_);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setAccessibleName(QStringLiteral("流年盘"));
    Img->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Img->setFocusPolicy(Qt::StrongFocus);
    Img->setToolTip(QStringLiteral("方向键移动，回车选择"));
    // The dialog filters the view's events, so that a resize repaints and the arrow, Enter and
    // Space keys walk and pick cells (see eventFilter).
    Img->installEventFilter(this);
    connect(Img, &CanvasView::released, this, [this](QPoint at, Qt::MouseButton button) { clickGrid(at, button); });

    // The grid fills the room the window gives it and scrolls when that is
    // less than its cells' texts need.
    ScrGrid = new QScrollArea;
    ScrGrid->setObjectName(QStringLiteral("ScrGrid"));
    ScrGrid->setAccessibleName(QStringLiteral("流年盘"));
    ScrGrid->setFrameShape(QFrame::NoFrame);
    ScrGrid->setWidgetResizable(true);
    ScrGrid->setWidget(Img);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(ScrGrid, 1);
    layout->addWidget(buildControls());
    // The lists are filled before any moment is shown, because showMoment writes into them.
    fillLists();
    resize(1123, 278);
    if (uiFont)
        uiFont->ScaleForm(this, {QStringLiteral("Img"), QStringLiteral("ScrGrid")});
    // Taken last, after scaling, because fitGridMinimum derives the canvas font from the window
    // font as it then stands.
    fitGridMinimum();
}

TFrmClickXian::~TFrmClickXian() = default;

QWidget* TFrmClickXian::buildControls()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanControls"));
    // Fixed width, so that all extra room given to the window goes to the grid's scroll area
    // (stretch 1).
    panel->setFixedWidth(107);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    TxtHelp = new QLabel(QStringLiteral("点击各级矩形选择流年时间。  "));
    TxtHelp->setObjectName(QStringLiteral("TxtHelp"));
    TxtHelp->setWordWrap(true);
    v->addWidget(TxtHelp);

    auto* yearRow = new QHBoxLayout;
    yearRow->setSpacing(1);
    SbtoNow = new QToolButton;
    SbtoNow->setObjectName(QStringLiteral("SbtoNow"));
    SbtoNow->setText(QStringLiteral("今"));
    SbtoNow->setToolTip(QStringLiteral("现在时间"));
    SbtoNow->setAutoRaise(true);
    EdtLiuYear = new QLineEdit;
    EdtLiuYear->setObjectName(QStringLiteral("EdtLiuYear"));
    EdtLiuYear->setAccessibleName(QStringLiteral("年"));
    EdtLiuYear->setMaxLength(4);
    EdtLiuYear->setToolTip(QStringLiteral("公元前用负数，比如公元前120年，就输入-120"));
    UpYear = new UpDown(kMinYear, kMaxYear);
    UpYear->setObjectName(QStringLiteral("UpYear"));
    yearRow->addWidget(SbtoNow);
    yearRow->addWidget(EdtLiuYear, 1);
    yearRow->addWidget(UpYear);
    v->addLayout(yearRow);

    CboLiuMonth = new QComboBox;
    CboLiuDay = new QComboBox;
    CboLiuHour = new QComboBox;
    CboLiuMinute = new QComboBox;
    const char* names[] = {"CboLiuMonth", "CboLiuDay", "CboLiuHour", "CboLiuMinute"};
    int i = 0;
    for (QComboBox* box : {CboLiuMonth, CboLiuDay, CboLiuHour, CboLiuMinute}) {
        box->setObjectName(QString::fromLatin1(names[i++]));
        box->setMaxVisibleItems(20);
        v->addWidget(box);
    }
    flowChartButton = new QPushButton(QStringLiteral("流年盘"));
    flowChartButton->setObjectName(QStringLiteral("Button1"));
    flowChartButton->setAutoDefault(false); // Enter in the year edit picks once, not twice
    v->addWidget(flowChartButton);
    v->addStretch(1);

    connect(flowChartButton, &QPushButton::clicked, this, &TFrmClickXian::pickTyped);
    connect(EdtLiuYear, &QLineEdit::returnPressed, this, &TFrmClickXian::pickTyped);
    connect(SbtoNow, &QToolButton::clicked, this, &TFrmClickXian::pickNow);
    // The arrows only write the year as the user sees it into the edit. Nothing is picked until
    // pickTyped runs.
    connect(UpYear, &UpDown::clicked, this,
            [this](int position) { EdtLiuYear->setText(QString::number(ToUserYear(position))); });
    return panel;
}

void TFrmClickXian::fillLists() { FillMomentLists(CboLiuMonth, CboLiuDay, CboLiuHour, CboLiuMinute); }

// The focus goes to the hour level at the selected entry's place among the visible columns. For
// example, selected 15 with firstVisible 10 gives column 5, and a selection outside the visible
// columns is clamped to 0 or 11.
void TFrmClickXian::refresh()
{
    // The keys start from the chosen hour.
    const TLevelView& hours = grid_.View(MXianLiuPan::kLevels - 1);
    focusRow_ = MXianLiuPan::kLevels - 1;
    focusColumn_ = std::clamp(hours.selected - hours.firstVisible, 0, MXianLiuPan::kColumns - 1);
    showChosenMoment();
}

void TFrmClickXian::showChosenMoment()
{
    showMoment(grid_.ChosenMoment());
    paintGrid();
    runFlow();
}

MomentControls TFrmClickXian::controls() const
{
    return {EdtLiuYear, UpYear, CboLiuMonth, CboLiuDay, CboLiuHour, CboLiuMinute};
}

// The Julian day is shown in the controls as a date record.
void TFrmClickXian::showMoment(double jd)
{
    const TDateTimeRec r = JulianDayToRec(jd);
    controls().show(r);
    // Outside the supported years the arrows start again from year 1 rather
    // than from an end of the range.
    if (!InYearRange(r.year))
        UpYear->setPosition(1);
}

// Reads the year as trimmed integer text and gives different messages for a non-number and for an
// out-of-range year. On failure the year edit gets the focus and moment is left unchanged. On
// success the month, day, hour and minute come from the lists, and the arrows follow the internal
// year.
bool TFrmClickXian::readMoment(TDateTimeRec& moment)
{
    const std::string typed(trimBlanks(EdtLiuYear->text().toStdString()));
    int year = 0;
    const bool number = parseInteger(typed, year);
    if (!number || !IsSupportedUserYear(year)) {
        if (!number)
            prompter_.message("不是有效的年份！“" + typed + "”不是一个整数。", "年份错误", Prompter::Icon::Warning);
        else
            prompter_.message(kYearRangeMessage, "年份错误", Prompter::Icon::Warning);
        FocusForCorrection(EdtLiuYear);
        return false;
    }
    const int internal = ToInternalYear(year);
    moment = controls().listed(internal);
    UpYear->setPosition(internal);
    return true;
}

void TFrmClickXian::pickTyped()
{
    TDateTimeRec moment;
    if (!readMoment(moment))
        return;
    // The grid counts days on from the end of a month, so 2-30 is 3-1.
    if (!grid_.SelectMoment(moment)) {
        prompter_.message(grid_.Message(), "提示", Prompter::Icon::Information);
        return;
    }
    showChosenMoment();
}

void TFrmClickXian::pickNow()
{
    // Goes through the same path as a typed moment, so the present moment is checked and selected
    // by the grid exactly like one the user enters.
    controls().show(LocalMoment());
    pickTyped();
}

// The keyboard focus follows the mouse to the cell under the point even when the hit test then
// picks nothing. If rectangles overlapped, the last row and column that match would win.
void TFrmClickXian::clickGrid(QPoint position, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    for (int row = 0; row < MXianLiuPan::kLevels; ++row) {
        for (int column = 0; column < MXianLiuPan::kColumns; ++column) {
            if (cellRect(row, column).contains(position)) {
                focusRow_ = row;
                focusColumn_ = column;
            }
        }
    }
    // A negative result does nothing. A result of 1 shows the grid's message and only repaints.
    // Any other result takes the newly chosen moment through the full path.
    const int result = grid_.HitTest(position.x(), position.y());
    if (result < 0)
        return;
    if (result == 1) {
        prompter_.message(grid_.Message(), "提示", Prompter::Icon::Information);
        paintGrid();
        return;
    }
    showChosenMoment();
}

// When the engine fails, an error is shown and the grid keeps its earlier flow block. reportShown_
// runs before LoadFlow and WriteReport, so the caller can bring its page forward first.
void TFrmClickXian::runFlow()
{
    const TDateTimeRec moment = JulianDayToRec(grid_.ChosenMoment());
    if (!engine_.CalculateFlow(moment)) {
        prompter_.message(engine_.Message(), "错误", Prompter::Icon::Error);
        return;
    }
    if (reportShown_)
        reportShown_();
    grid_.LoadFlow(engine_.FlowBlock());
    grid_.WriteReport();
}

// The canvas base font is the window font plus one point. The minimum size keeps every cell's text
// readable at it; below that size the scroll area scrolls instead of shrinking the cells.
void TFrmClickXian::fitGridMinimum()
{
    CanvasImage& canvas = Img->canvas();
    canvas.font = CanvasFont{"宋体", font().pointSizeF() + 1, false};
    Img->setMinimumSize(MXianLiuPan::MinimumWidth(canvas), MXianLiuPan::MinimumHeight(canvas, kGridTop));
}

void TFrmClickXian::placeOnScreen(QPoint topLeft, const QRect& area)
{
    // Until the window system has framed the window its frame is not known:
    // room for a usual one is kept free.
    static const QSize kUsualFrame(16, 40);
    // Frame size is the outer geometry minus the client geometry. Before the window is framed the
    // two are equal, the difference is empty, and 16 × 40 is assumed.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty())
        frame = kUsualFrame;
    // Wide enough to show the whole grid where the screen allows.
    const int besideGrid = width() - ScrGrid->viewport()->width();
    const QSize wanted = size().expandedTo(QSize(Img->minimumWidth() + besideGrid, 0));
    const QRect placed = FittedInto(QRect(topLeft, wanted + frame), area);
    resize(placed.size() - frame);
    move(placed.topLeft());
}

void TFrmClickXian::fitCanvasFont()
{
    CanvasImage& canvas = Img->canvas();
    const double basePt = font().pointSizeF() + 1;
    CanvasFont f{"宋体", basePt, false};
    // Kept at least 1, so that the height ratio below never divides by zero.
    const int baseTextHeight = std::max(1, canvas.textHeight("国", f));
    // Rows grow with the view, as far as the cells stay wide enough for their text.
    const double byHeight = double(canvas.height - kGridTop - 1) / (kRowsOfText * baseTextHeight);
    const double byWidth = double(canvas.width) / kBaseGridWidth;
    const double factor = std::min(byHeight, byWidth);
    if (factor > 1) {
        // Rounded down to a half point: a base of 10 pt × 1.5 gives 15 pt. The loop then steps
        // back by 0.5 pt until the grid fits or the base size is reached.
        f.pointSize = std::floor(basePt * factor * 2) / 2;
        auto fits = [&] {
            // A canvas used only to measure, with the chosen font, so the real canvas font changes
            // only once.
            CanvasImage sized;
            sized.measure = canvas.measure;
            sized.font = f;
            return MXianLiuPan::MinimumHeight(sized, kGridTop) <= canvas.height &&
                   MXianLiuPan::MinimumWidth(sized) <= canvas.width;
        };
        while (f.pointSize > basePt && !fits())
            f.pointSize -= 0.5;
    }
    // When the factor is 1 or less, the base font is kept and the scroll area deals with any
    // overflow.
    canvas.font = f;
}

void TFrmClickXian::paintGrid()
{
    CanvasImage& canvas = Img->canvas();
    // The canvas takes the view's current size before the font is fitted, because fitCanvasFont
    // scales from it.
    canvas.width = Img->width();
    canvas.height = Img->height();
    fitCanvasFont();
    // The rows share the height of the view.
    grid_.Draw(canvas, kGridTop, (canvas.height - kGridTop - 1) / MXianLiuPan::kLevels);
    std::vector<QRect> cells;
    for (int row = 0; row < MXianLiuPan::kLevels; ++row)
        for (int column = 0; column < MXianLiuPan::kColumns; ++column)
            cells.push_back(cellRect(row, column));
    Img->setCells(std::move(cells));
    Img->setFocusRect(cellRect(focusRow_, focusColumn_));
    Img->update();
}

QRect TFrmClickXian::cellRect(int row, int column) const
{
    const TLevelView& v = grid_.View(row);
    // Integer division, so with left 0, right 1000 and 12 columns each cell is 83 px wide, and a
    // few pixels at the right end belong to no cell.
    const int width = (v.right - v.left) / MXianLiuPan::kColumns;
    return QRect(v.left + column * width, v.top, width, v.bottom - v.top);
}

void TFrmClickXian::moveFocus(int rows, int columns)
{
    // Clamped rather than wrapped: moving past an edge leaves the focus on the edge cell.
    focusRow_ = std::clamp(focusRow_ + rows, 0, MXianLiuPan::kLevels - 1);
    focusColumn_ = std::clamp(focusColumn_ + columns, 0, MXianLiuPan::kColumns - 1);
    Img->setFocusRect(cellRect(focusRow_, focusColumn_));
}

bool TFrmClickXian::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Img)
        return QDialog::eventFilter(watched, event);
    // Returning false lets the view handle the resize as well, after the grid is repainted at the
    // new size.
    if (event->type() == QEvent::Resize) {
        paintGrid();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left: moveFocus(0, -1); return true;
    case Qt::Key_Right: moveFocus(0, 1); return true;
    case Qt::Key_Up: moveFocus(-1, 0); return true;
    case Qt::Key_Down: moveFocus(1, 0); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Keyboard picks go through clickGrid at the cell's centre, so they take the same hit test and
    // messages as a left click.
    case Qt::Key_Space: clickGrid(cellRect(focusRow_, focusColumn_).center()); return true;
    default: return false;
    }
}

} // namespace tovex
