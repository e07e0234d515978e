/*
 * A Book of Changes viewer with palace and hexagram lists, a short-name search, the name and six
 * line bars, the reading text, and a six-line chart for the shown hexagram with a chosen moving
 * line. Every selection goes through chooseHexagram, which fills the bars, the reading and the
 * name edit for the index palace × 8 + generation. It then resets the moving line and calls
 * castChart. castChart reads the hexagram back from the name edit, so that edit is the state the
 * chart depends on. The chart view's fixed size is set once, before the first palace is shown,
 * from the largest of all 64 charts.
 */
#include "charts/ui/TFrmZhouYi.h"

#include "chart/Hexagrams.h"
#include "chart/Trigrams.h"
#include "charts/ZhouYiText.h"
#include "platform/Prompter.h"
#include "widgets/CanvasView.h"
#include "widgets/FieldFocus.h"
#include "widgets/MUiFont.h"
#include "widgets/PaneCommands.h"
#include "widgets/WindowConstants.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QValidator>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tovex {

namespace {

constexpr int kChartMargin = 10; // white around the drawn chart

// Limits what is typed to a number of GBK bytes (two for a Chinese character).
class GbkLength : public QValidator {
public:
    GbkLength(int max, QObject* parent) : QValidator(parent), max_(max) {}
    State validate(QString& input, int&) const override
    {
        int bytes = 0;
        for (QChar c : input)
            bytes += c.unicode() < 0x80 ? 1 : 2;
        return bytes <= max_ ? Acceptable : Invalid;
    }

private:
    int max_;
};

} // namespace

TFrmZhouYi::TFrmZhouYi(PaneContext& panes, MUiFont* uiFont, QWidget* parent) : QDialog(parent), panes_(panes)
{
    setObjectName(QStringLiteral("FrmZhouYi"));
    setWindowTitle(QStringLiteral("易经卦爻辞"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Closing the window destroys the dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(kWindowFontPt);
    setFont(font);
    buildControls(panes);
    resize(900, 560);
    if (uiFont)
        uiFont->ScaleForm(this, {QStringLiteral("ImgLiuYao")});
    // Wide enough for a name of four characters, so that the texts beside
    // the lines do not move with the length of the name.
    lab0->setMinimumWidth(QFontMetrics(lab0->font()).horizontalAdvance(QStringLiteral("风天小畜")));
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The chart draws on the view's canvas. This must be set before fitChartSize, which casts into
    // it.
    sixLine_.SetImage(&ImgLiuYao->canvas());
    fitChartSize();
    for (std::string_view palace : kTrigramNames)
        cbogong->addItem(QString::fromUtf8(palace));
    cbogong->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the first palace is shown by a direct call.
    choosePalace(0);
}

void TFrmZhouYi::buildControls(PaneContext& panes)
{
    auto* top = new QHBoxLayout;
    cbogong = new QComboBox;
    cbogong->setObjectName(QStringLiteral("cbogong"));
    cboming = new QComboBox;
    cboming->setObjectName(QStringLiteral("cboming"));
    cboming->setMinimumContentsLength(5);
    EdtName = new QLineEdit(QStringLiteral("无妄"));
    EdtName->setObjectName(QStringLiteral("EdtName"));
    EdtName->setAccessibleName(QStringLiteral("卦名"));
    EdtName->setValidator(new GbkLength(4, EdtName));
    EdtName->setToolTip(QStringLiteral("输入卦名简称，比如“地天泰”卦，就输入“泰”"));
    EdtName->setMaximumWidth(80);
    BtoSearch = new QPushButton(QStringLiteral("查"));
    BtoSearch->setObjectName(QStringLiteral("BtoSearch"));
    BtoSearch->setAutoDefault(false); // Enter in the name searches once
    top->addWidget(new QLabel(QStringLiteral("卦宫")));
    top->addWidget(cbogong);
    top->addWidget(new QLabel(QStringLiteral("卦名")));
    top->addWidget(cboming);
    top->addSpacing(12);
    top->addWidget(EdtName);
    top->addWidget(BtoSearch);
    top->addStretch(1);

    auto* bars = new QVBoxLayout;
    lab0 = new QLabel;
    lab0->setObjectName(QStringLiteral("lab0"));
    QFont nameFont = lab0->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() + 3);
    lab0->setFont(nameFont);
    bars->addWidget(lab0);
    for (int i = 0; i < 6; ++i) {
        labLines[i] = new QLabel;
        labLines[i]->setObjectName(QStringLiteral("lab%1").arg(i + 1));
        labLines[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        bars->addWidget(labLines[i]);
    }
    bars->addStretch(1);

    memgua = new QTextEdit;
    memgua->setObjectName(QStringLiteral("memgua"));
    memgua->setAccessibleName(QStringLiteral("卦爻辞"));
    memgua->setReadOnly(true);
    memgua->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memgua->setMinimumWidth(300);
    new PaneCommands(memgua, PaneCommands::Kind::Reading, panes);

    auto* chartColumn = new QVBoxLayout;
    CboDong = new QComboBox;
    CboDong->setObjectName(QStringLiteral("CboDong"));
    for (const char* item : {"没有动爻", "初爻动", "二爻动", "三爻动", "四爻动", "五爻动", "上爻动"})
        CboDong->addItem(QString::fromUtf8(item));
    ImgLiuYao = new CanvasView(panes.prompter);
    ImgLiuYao->setObjectName(QStringLiteral("ImgLiuYao"));
    ImgLiuYao->setAccessibleName(QStringLiteral("六爻"));
    chartColumn->addWidget(CboDong, 0, Qt::AlignLeft);
    chartColumn->addWidget(ImgLiuYao);
    chartColumn->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addLayout(bars);
    body->addWidget(memgua, 1);
    body->addSpacing(8);
    body->addLayout(chartColumn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    // activated is emitted only for user choices, so the index changes made in code do not recast
    // the chart a second time.
    connect(cbogong, &QComboBox::activated, this, &TFrmZhouYi::choosePalace);
    connect(cboming, &QComboBox::activated, this, &TFrmZhouYi::chooseHexagram);
    connect(BtoSearch, &QPushButton::clicked, this, &TFrmZhouYi::search);
    connect(EdtName, &QLineEdit::returnPressed, this, &TFrmZhouYi::search);
    connect(CboDong, &QComboBox::activated, this, &TFrmZhouYi::castChart);
}

void TFrmZhouYi::choosePalace(int palace)
{
    if (palace < 0 || palace >= 8)
        return;
    fillNames(palace);
    cboming->setCurrentIndex(0);
    chooseHexagram(0);
}

void TFrmZhouYi::fillNames(int palace)
{
    cboming->clear();
    for (const std::string& name : PalaceHexagramNames(palace))
        cboming->addItem(QString::fromStdString(name));
}

void TFrmZhouYi::chooseHexagram(int generation)
{
    // The palace is read from the palace list, so the caller must set that list first, as search
    // does.
    const int palace = cbogong->currentIndex();
    if (palace < 0 || generation < 0 || generation >= 8)
        return;
    const int h = palace * 8 + generation;
    lab0->setText(cboming->itemText(generation));
    const std::array<std::string, 6> bars = HexagramBars(h);
    for (int i = 0; i < 6; ++i)
        labLines[i]->setText(QString::fromStdString(bars[i]));
    memgua->setPlainText(QString::fromStdString(HexagramReading(h)));
    // castChart finds the hexagram through this text, so it must be the short name of h.
    EdtName->setText(QString::fromUtf8(kHexagramShortNames[h]));
    // A new hexagram starts with no moving line.
    CboDong->setCurrentIndex(0);
    castChart();
}

void TFrmZhouYi::showShortName(const QString& name)
{
    EdtName->setText(name);
    search();
}

void TFrmZhouYi::search()
{
    const std::string typed = EdtName->text().toStdString();
    // Empty or single-byte input is ignored without a message. For example, "a" has width 1.
    if (!IsSearchableName(typed))
        return;
    const int h = FindShortName(typed);
    if (h < 0) {
        // The same message the chart would repeat: said once.
        CboDong->setCurrentIndex(0);
        panes_.prompter.message(kShortNameNotFoundMessage, "提示", Prompter::Icon::Information);
        FocusForCorrection(EdtName);
        return;
    }
    // The lists are set and filled in code, so chooseHexagram must be called directly to show the
    // result.
    cbogong->setCurrentIndex(h / 8);
    fillNames(h / 8);
    cboming->setCurrentIndex(h % 8);
    chooseHexagram(h % 8);
}

void TFrmZhouYi::castChart()
{
    // The hexagram comes from the name edit, not from the lists.
    const int h = FindShortName(EdtName->text().toStdString());
    if (h < 0) {
        panes_.prompter.message(kShortNameNotFoundMessage, "提示", Prompter::Icon::Information);
        FocusForCorrection(EdtName);
        return;
    }
    // Index 0, "没有动爻", gives −1 for no moving line. Index 1, "初爻动", gives 0, the bottom line.
    if (!sixLine_.Cast(NameCastRequest(h, CboDong->currentIndex() - 1))) {
        panes_.prompter.message(sixLine_.Message(), "错误", Prompter::Icon::Error);
        return;
    }
    CanvasImage& canvas = ImgLiuYao->canvas();
    // The canvas takes the view's fixed size. Its text rows become the view's cells, so a screen
    // reader can read the chart.
    canvas.width = ImgLiuYao->width();
    canvas.height = ImgLiuYao->height();
    // A screen reader reads the chart line by line.
    ImgLiuYao->setCells(CanvasTextRows(canvas));
    ImgLiuYao->update();
}

void TFrmZhouYi::fitChartSize()
{
    // As large as the largest chart, a moving line's with its changed
    // hexagram, so that the columns keep their places from one chart to the next.
    QSize largest;
    for (int h = 0; h < 64; ++h) {
        // Each hexagram is cast with its bottom line moving, so that the changed hexagram column
        // is drawn too. A cast that fails adds nothing to the size.
        if (sixLine_.Cast(NameCastRequest(h, 0)))
            largest = largest.expandedTo(CanvasExtent(ImgLiuYao->canvas()).size());
    }
    // The margin adds white around the largest extent.
    ImgLiuYao->setFixedSize(largest + QSize(kChartMargin, kChartMargin));
}

} // namespace tovex
