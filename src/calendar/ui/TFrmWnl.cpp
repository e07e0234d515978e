/*
 * The calendar window shows one month page with a row of date and time controls above it. It also
 * shows side texts with the title, the terms, the pillars and era names. Every change enters the
 * controls and ends in redraw. redraw reads and checks the controls and builds page_ from the one
 * shared calendar. It then fills the side texts and has MonthPageView lay out and paint the page.
 * Stepping by day, month or year starts from page_.moment, and showMoment writes the result back
 * into the controls before redrawing. Charting redraws, hides the window and passes the moment to
 * the chart callback.
 */
#include "calendar/ui/TFrmWnl.h"

#include "calendar/DateText.h"
#include "calendar/LocalMoment.h"
#include "calendar/MYiDateEx.h"
#include "platform/NameWrap.h"
#include "platform/Prompter.h"
#include "widgets/CanvasPainter.h"
#include "widgets/DrawnCells.h"
#include "widgets/FieldFocus.h"
#include "widgets/MUiFont.h"
#include "widgets/MomentControls.h"
#include "widgets/UpDown.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tovex {

namespace {

// The window and the term and pillar memos share this background, so the memos blend into the
// window.
const QColor kWindowColor(kPageBackground.r, kPageBackground.g, kPageBackground.b);

// One calendar for every page of the run: its caches of year layouts and
// term instants make stepping through neighbouring months cheap.
MYiDateEx& PageCalendar()
{
    // A function-local static, built on the first call and shared by every window afterwards.
    static MYiDateEx calendar;
    return calendar;
}

QString Lines(const std::string& text)
{
    // Line breaks given as "\r\n" become single newlines before the text goes into the memo.
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The memo takes no focus, so the keyboard stays with the page. With its scroll bar off, the
// caller must size it with FitHeightToLines.
QPlainTextEdit* Memo(const QString& name, const QColor& text, const QColor& background)
{
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // as high as its lines
    QPalette p = memo->palette();
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, background);
    memo->setPalette(p);
    return memo;
}

// A memo as high as its lines, which it shows without a scroll bar.
void FitHeightToLines(QPlainTextEdit* memo)
{
    const QTextDocument* doc = memo->document();
    qreal height = 0;
    // Adds the laid-out height of every block, so wrapped lines count at their full height.
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next())
        height += doc->documentLayout()->blockBoundingRect(b).height();
    // Document margin and frame on both sides. A margin of 4 and a frame of 1 add 10 pixels.
    const int margins = 2 * (static_cast<int>(doc->documentMargin()) + memo->frameWidth());
    memo->setMinimumHeight(static_cast<int>(std::ceil(height)) + margins);
}

QToolButton* Button(const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Item i - first holds value i. So for the day list the index is the day minus 1, which chooseDay
// relies on.
QComboBox* List(const QString& name, int first, int last, const QString& unit)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setMaxVisibleItems(20);
    for (int i = first; i <= last; ++i)
        box->addItem(QString::number(i) + unit);
    return box;
}

} // namespace

// The month page: keeps the page laid out at the widget's size and paints
// it, picks a day by mouse and moves the chosen day by keyboard. Its days are
// cells for assistive technology, each named by its date, lunar day, solar
// term and festival; pressing one chooses that day.
class MonthPageView : public QWidget, public DrawnCells {
public:
    explicit MonthPageView(TFrmWnl* window) : window_(window)
    {
        // Cell accessibility is installed before the widget is set up, so the cells exist from the
        // start.
        InstallDrawnCellsAccessibility();
        setObjectName(QStringLiteral("Img"));
        setAccessibleName(QStringLiteral("月历"));
        setMinimumSize(kMonthPageWidth, kMonthPageHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Strong focus lets the arrow, Home and Enter keys reach keyPressEvent.
        setFocusPolicy(Qt::StrongFocus);
    }

    // Lays the window's page out anew at the present size and font, to be
    // painted; called when the page changes.
    void layOut()
    {
        // Each layout starts from an empty canvas image at the present widget size.
        picture_ = CanvasImage{};
        picture_.width = width();
        picture_.height = height();
        picture_.font.family = "宋体";
        // The point size follows the widget font, which is why a font change lays the page out
        // again.
        picture_.font.pointSize = font().pointSizeF();
        // measure_ is a member, so it outlives the picture that points to it.
        picture_.measure = &measure_;
        DrawMonthPage(window_->page(), picture_);
        // The page text also serves as the accessible description.
        setAccessibleDescription(CanvasText(picture_));
        update();
        // Assistive technology is told which cell is current after each new layout.
        NotifyCurrentCell(this, currentCell());
    }

    int cellCount() const override { return static_cast<int>(window_->page().days.size()); }
    QRect cellRect(int index) const override
    {
        // Seven columns and a row of weekdays over the rows of days.
        const int cell = day(index).cell;
        // The grid is 7 by 7, with row 0 for the weekday names. At width 700 and height 560 a cell
        // is 100 by 80. Cell 9 lies in column 2, row 2, giving QRect(200, 160, 100, 80).
        const int w = width() / 7;
        const int h = height() / 7;
        return QRect(cell % 7 * w, (cell / 7 + 1) * h, w, h);
    }
    QString cellText(int index) const override
    {
        const MonthPageDay& d = day(index);
        QString text = QStringLiteral("%1月%2日 ").arg(window_->page().moment.month).arg(d.day) +
                       QString::fromStdString(d.lunarText);
        // A term's name follows the day number on the page: "4 立春".
        const auto termAt = d.dayText.find(' ');
        // Only a term day adds the text after the first space of dayText.
        if (d.term && termAt != std::string::npos)
            text += QLatin1Char(' ') + QString::fromStdString(d.dayText.substr(termAt + 1));
        if (!d.festival.empty())
            text += QLatin1Char(' ') + QString::fromStdString(d.festival);
        return text;
    }
    void pressCell(int index) override { window_->chooseDay(day(index).day); }
    int currentCell() const override
    {
        const MonthPage& page = window_->page();
        for (std::size_t i = 0; i < page.days.size(); ++i) {
            if (page.days[i].day == page.moment.day)
                return static_cast<int>(i);
        }
        return -1;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Paints the picture built by layOut. Painting itself does no layout.
        PaintCanvas(painter, picture_);
    }
    void resizeEvent(QResizeEvent*) override { layOut(); }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            layOut();
        QWidget::changeEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // Focus moves to the page, so later arrow keys move the day.
        setFocus();
        const QPoint p = event->position().toPoint();
        // MonthPageDayAt gives 0 outside any day, and a click there does nothing.
        if (const int day = MonthPageDayAt(window_->page(), width(), height(), {p.x(), p.y()}))
            window_->chooseDay(day);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const QPoint p = event->position().toPoint();
        const int day = MonthPageDayAt(window_->page(), width(), height(), {p.x(), p.y()});
        if (event->button() != Qt::LeftButton || day == 0)
            return;
        // Choosing first makes page_ the clicked day before it is charted.
        window_->chooseDay(day);
        window_->chartChosenMoment();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Left: window_->moveDay(-1); break;
        case Qt::Key_Right: window_->moveDay(1); break;
        case Qt::Key_Up: window_->moveDay(-7); break;
        case Qt::Key_Down: window_->moveDay(7); break;
        case Qt::Key_Home: window_->goToNow(); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: window_->chartChosenMoment(); break;
        // Other keys go to QWidget, which ignores them, so Escape reaches the window's own
        // keyPressEvent.
        default: QWidget::keyPressEvent(event); return;
        }
        event->accept();
    }

private:
    // at() throws for an index outside the page's days.
    const MonthPageDay& day(int index) const { return window_->page().days.at(static_cast<std::size_t>(index)); }

    TFrmWnl* window_;
    QtTextMeasure measure_;
    CanvasImage picture_;
};

// The window stays on top, with only minimize and close buttons.
TFrmWnl::TFrmWnl(Prompter& prompter, MUiFont* uiFont, ChartCommand chart, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      prompter_(prompter), chart_(std::move(chart))
{
    setObjectName(QStringLiteral("FrmWnl"));
    setWindowTitle(QStringLiteral("朗岳万年历"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kWindowColor);
    setPalette(p);

    EdtYear = new QLineEdit(QStringLiteral("1900"));
    EdtYear->setObjectName(QStringLiteral("EdtYear"));
    EdtYear->setAccessibleName(QStringLiteral("年"));
    // Five characters leave room for a year such as -4713.
    EdtYear->setMaxLength(5);
    EdtYear->setFixedWidth(60);
    EdtYear->setToolTip(QStringLiteral("公元前用负数，比如公元前120年，就输入-120"));
    // The spinner works in internal year positions. Its clicked handler turns them into user years
    // for the edit.
    UpYear = new UpDown(kMinYear, kMaxYear);
    UpYear->setObjectName(QStringLiteral("UpYear"));
    CboM = List(QStringLiteral("CboM"), 1, 12, QStringLiteral("月"));
    CboD = List(QStringLiteral("CboD"), 1, 31, QStringLiteral("日"));
    CboH = List(QStringLiteral("CboH"), 0, 23, QStringLiteral("时"));
    CboMinute = List(QStringLiteral("CboMinute"), 0, 59, QStringLiteral("分"));
    BtoNow = Button(QStringLiteral("BtoNow"), QStringLiteral("今"), QStringLiteral("当前时间"));
    prevMonthButton = Button(QStringLiteral("BitBtn2"), QStringLiteral("◀"), QStringLiteral("上一月"));
    nextMonthButton = Button(QStringLiteral("BitBtn1"), QStringLiteral("▶"), QStringLiteral("下一月"));
    BtnPai = new QPushButton(QStringLiteral("排盘"));
    BtnPai->setObjectName(QStringLiteral("BtnPai"));
    BtnPai->setFocusPolicy(Qt::NoFocus);
    Img = new MonthPageView(this);
    LabShow = new QLabel;
    LabShow->setObjectName(QStringLiteral("LabShow"));
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() + 4);
    big.setBold(true);
    LabShow->setFont(big);
    LabShow->setAlignment(Qt::AlignCenter);
    MeoTitle = Memo(QStringLiteral("MeoTitle"), Qt::blue, QColor(192, 192, 192));
    MeoJie = Memo(QStringLiteral("MeoJie"), QColor(kPageRed.r, kPageRed.g, kPageRed.b), kWindowColor);
    MeoGanZhi = Memo(QStringLiteral("MeoGanZhi"), Qt::blue, kWindowColor);
    // The filter lets a width change of the title memo wrap the era names again.
    MeoTitle->installEventFilter(this);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(3);
    auto* yearBox = new QHBoxLayout;
    yearBox->setSpacing(0);
    yearBox->addWidget(EdtYear);
    yearBox->addWidget(UpYear);
    controls->addLayout(yearBox);
    for (QWidget* w : std::initializer_list<QWidget*>{CboM, CboD, CboH, CboMinute, BtoNow, prevMonthButton, nextMonthButton, BtnPai})
        controls->addWidget(w);
    controls->addStretch(1);

    auto* side = new QVBoxLayout;
    side->addWidget(LabShow);
    side->addWidget(MeoTitle, 2);
    side->addWidget(MeoJie, 2);
    side->addWidget(MeoGanZhi, 2);
    auto* sideBox = new QWidget;
    sideBox->setLayout(side);
    // The fixed width of the side column sets the width at which showEraNames wraps.
    sideBox->setFixedWidth(170);

    auto* body = new QHBoxLayout;
    body->addWidget(Img, 1);
    body->addWidget(sideBox);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->addLayout(controls);
    v->addLayout(body, 1);

    // A month change goes through monthChosen so that the day can be corrected. Day, hour and
    // minute only redraw.
    connect(CboM, &QComboBox::activated, this, &TFrmWnl::monthChosen);
    for (QComboBox* box : {CboD, CboH, CboMinute})
        connect(box, &QComboBox::activated, this, [this] { redraw(); });
    connect(EdtYear, &QLineEdit::returnPressed, this, &TFrmWnl::yearEntered);
    connect(UpYear, &UpDown::clicked, this, [this](int position) {
        EdtYear->setText(QString::number(ToUserYear(position)));
        redraw();
    });
    connect(prevMonthButton, &QToolButton::clicked, this, [this] { stepMonth(-1); });
    connect(nextMonthButton, &QToolButton::clicked, this, [this] { stepMonth(1); });
    connect(BtoNow, &QToolButton::clicked, this, &TFrmWnl::goToNow);
    connect(BtnPai, &QPushButton::clicked, this, &TFrmWnl::chartChosenMoment);
    // Page keys act wherever the focus is in the window.
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_PageUp), [this] { stepMonth(-1); }},
        {QKeySequence(Qt::Key_PageDown), [this] { stepMonth(1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { stepYear(-1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { stepYear(1); }},
    };
    for (const auto& [key, fn] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, fn);

    if (uiFont)
        uiFont->ScaleForm(this);
    // Leaves about 200 pixels for the side column and 80 for the controls and margins.
    resize(kMonthPageWidth + 200, kMonthPageHeight + 80);
}

void TFrmWnl::Open(int userYear, int month, int day, int hour, int minute)
{
    // The user year is turned into the internal year before it is stored.
    TDateTimeRec moment{static_cast<std::int16_t>(ToInternalYear(userYear)), static_cast<std::int16_t>(month),
                        static_cast<std::int16_t>(day), static_cast<std::int16_t>(hour),
                        static_cast<std::int16_t>(minute)};
    // A day the month lacks becomes the 15th.
    if (PageMonthDays(moment) == 0)
        moment.day = 15;
    showMoment(moment);
    Img->setFocus();
}

void TFrmWnl::showMoment(const TDateTimeRec& moment)
{
    // The controls hold the moment, and redraw reads it back from them.
    controls().show(moment);
    redraw();
}

MomentControls TFrmWnl::controls() const
{
    return {EdtYear, UpYear, CboM, CboD, CboH, CboMinute};
}

bool TFrmWnl::redraw()
{
    int year = 0;
    // A bad year leaves page_ and the page as they were.
    if (!controls().typedYear(year)) {
        prompter_.message("年份在-4713 到 9999年之间，并且没有公元0年", "年份不对", Prompter::Icon::Error);
        return false;
    }
    const TDateTimeRec moment = controls().listed(year);
    // PageMonthDays gives 0 for a date that does not exist.
    if (PageMonthDays(moment) == 0) {
        prompter_.message("不存在这个日期，请重新输入！", "日期不对", Prompter::Icon::Information);
        return false;
    }
    // Keeps the spinner in step with the year now shown.
    UpYear->setPosition(moment.year);
    page_ = BuildMonthPage(PageCalendar(), moment);
    LabShow->setText(QString::fromStdString(page_.title));
    MeoJie->setPlainText(Lines(page_.termText));
    MeoGanZhi->setPlainText(Lines(page_.pillarText));
    // Era names are wrapped after page_ is rebuilt, because they come from page_.eraText.
    showEraNames();
    FitHeightToLines(MeoJie);
    FitHeightToLines(MeoGanZhi);
    // The page is laid out last, once page_ holds the new month.
    Img->layOut();
    return true;
}

void TFrmWnl::showEraNames()
{
    // Broken between names at the width of the box, which is as high as its lines.
    const QFont font = MeoTitle->font();
    const CanvasFont canvasFont{font.family().toStdString(), font.pointSizeF(), font.bold()};
    // The inner width minus 2 spare pixels. A 150-pixel memo with margin 4 and frame 1 gives 150 -
    // 10 - 2 = 138.
    const int width = MeoTitle->width() -
                      2 * (static_cast<int>(MeoTitle->document()->documentMargin()) + MeoTitle->frameWidth()) - 2;
    QStringList lines;
    for (const std::string& line : WrapAtNames(page_.eraText, width, QtTextMeasure(), canvasFont))
        lines << QString::fromStdString(line);
    MeoTitle->setPlainText(lines.join(QLatin1Char('\n')));
    FitHeightToLines(MeoTitle);
    // The width is remembered so that a resize to the same width does not wrap again.
    eraWidth_ = MeoTitle->width();
}

bool TFrmWnl::eventFilter(QObject* watched, QEvent* event)
{
    // Only a real width change of the title memo wraps the names again.
    if (watched == MeoTitle && event->type() == QEvent::Resize && MeoTitle->width() != eraWidth_)
        showEraNames();
    return QWidget::eventFilter(watched, event);
}

void TFrmWnl::stepMonth(int delta)
{
    // Stepping starts from the moment last drawn, not from the controls. Nothing changes when the
    // step is refused.
    TDateTimeRec moment = page_.moment;
    if (StepPageMonth(moment, delta))
        showMoment(moment);
}

void TFrmWnl::stepYear(int delta)
{
    TDateTimeRec moment = page_.moment;
    if (StepPageYear(moment, delta))
        showMoment(moment);
}

void TFrmWnl::moveDay(int days)
{
    TDateTimeRec moment = page_.moment;
    if (StepPageDay(moment, days))
        showMoment(moment);
}

void TFrmWnl::goToNow()
{
    // Nothing happens when the local year is outside the supported range.
    const TDateTimeRec moment = LocalMoment();
    if (InYearRange(moment.year))
        showMoment(moment);
}

void TFrmWnl::chooseDay(int day)
{
    // Index day - 1 selects that day in the day list.
    CboD->setCurrentIndex(day - 1);
    redraw();
}

void TFrmWnl::yearEntered()
{
    int year = 0;
    if (!controls().typedYear(year)) {
        prompter_.message("年份在-4713 到 9999之间", "错误", Prompter::Icon::Error);
        // Focus returns to the year edit so the year can be corrected.
        FocusForCorrection(EdtYear);
        return;
    }
    redraw();
}

void TFrmWnl::monthChosen()
{
    // A day the new month lacks becomes its last day, as stepping by months does.
    int year = 0;
    if (controls().typedYear(year)) {
        TDateTimeRec moment = controls().listed(year);
        // Lowers the day until the month has it. The 31st in a 30-day month becomes the 30th, and
        // in a 28-day February it drops to 28.
        while (moment.day > 28 && PageMonthDays(moment) == 0)
            --moment.day;
        CboD->setCurrentIndex(moment.day - 1);
    }
    redraw();
}

void TFrmWnl::chartChosenMoment()
{
    // An invalid date stops here with a message, before the window is hidden.
    if (!redraw())
        return;
    hide();
    // The callback may be empty. The window is then only hidden.
    if (chart_)
        chart_(page_.moment);
}

void TFrmWnl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tovex
