// The main window's hooks of the chart windows: the flow moment picker with
// the flow report in the second page, and the Book of Changes viewer.
#include "ui/TFrmMain.h"

#include "charts/ui/TFrmClickXian.h"
#include "charts/ui/TFrmZhouYi.h"
#include "platform/Prompter.h"
#include "platform/TextEncoding.h"
#include "ui/AppServices.h"
#include "widgets/RichDocQt.h"

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>

namespace tovex {

namespace {

// The index of the tab that holds the flow report pane.
constexpr int kFlowPage = 1;
// A selection whose GBK width is 1 to 4 bytes counts as a short name.
constexpr std::size_t kShortNameBytes = 4;

// Shows the flow report as the grid writes it, from its first line when done.
class FlowPaneMirror : public QtReportMirror {
public:
    // The mirror writes into the pane's document; once the report is done, scrolledToTop moves the
    // caret to the start.
    explicit FlowPaneMirror(QTextEdit* pane) : QtReportMirror(*pane->document()), pane_(pane) {}
    void scrolledToTop() override { pane_->moveCursor(QTextCursor::Start); }

private:
    QTextEdit* pane_;
};

} // namespace

void TFrmMain::wireChartWindows(QAction* lookUp)
{
    // The window owns the mirror, and flowReport_ is given only a raw pointer to it.
    flowMirror_ = std::make_unique<FlowPaneMirror>(RedtXian);
    flowReport_.setListener(flowMirror_.get());

    BtoLiuPan->setEnabled(true);
    connect(BtoLiuPan, &QPushButton::clicked, this, &TFrmMain::openFlowPicker);
    menu_.zhouYi->setEnabled(true);
    connect(menu_.zhouYi, &QAction::triggered, this, &TFrmMain::openZhouYi);
    lookUp->setEnabled(true);
    connect(lookUp, &QAction::triggered, this, &TFrmMain::lookUpSelection);
}

TFrmClickXian* TFrmMain::flowPicker() const { return clickXian_; }

TFrmZhouYi* TFrmMain::zhouYi() const { return zhouYi_; }

void TFrmMain::loadFlowGrid()
{
    // Any open picker is closed before the grid takes the new natal block, so the next
    // openFlowPicker builds a new one.
    closeFlowPicker();
    services_.flowGrid.LoadNatal(services_.engine.NatalBlock());
}

void TFrmMain::closeFlowPicker()
{
    delete clickXian_;
}

void TFrmMain::openFlowPicker()
{
    if (!ChartValid) {
        prompter_.message("请先排一个本命盘。", "提示", Prompter::Icon::Information);
        return;
    }
    // The picker is created and placed only on the first open, beside the flow pane's left edge at
    // half its height. Later opens only show, raise and refresh it.
    if (!clickXian_) {
        clickXian_ = new TFrmClickXian(services_.flowGrid, services_.engine, prompter_, &services_.uiFont, this);
        // When the picker shows a report, the main tabs switch to the flow page.
        clickXian_->setReportShown([this] {
            if (PageMain->currentIndex() != kFlowPage)
                PageMain->setCurrentIndex(kFlowPage);
        });
        clickXian_->show();
        const QPoint at = RedtXian->mapToGlobal(QPoint(0, RedtXian->height() / 2));
        // The screen under that point is used, else this window's screen. If neither is available,
        // the picker is simply moved to the point.
        if (const QScreen* screen = QGuiApplication::screenAt(at) ? QGuiApplication::screenAt(at) : this->screen())
            clickXian_->placeOnScreen(at, screen->availableGeometry());
        else
            clickXian_->move(at);
    }
    clickXian_->show();
    clickXian_->raise();
    clickXian_->activateWindow();
    clickXian_->refresh();
}

QString TFrmMain::shortNameSelection() const
{
    const QString selected = RedtTovex->textCursor().selectedText();
    const std::size_t bytes = gbkWidth(selected.toStdString());
    // For example, two Chinese characters are 4 bytes wide, so they are returned; five ASCII
    // letters give an empty string.
    return bytes >= 1 && bytes <= kShortNameBytes ? selected : QString();
}

void TFrmMain::openZhouYi()
{
    // The viewer is built once and reused on later calls.
    if (!zhouYi_)
        zhouYi_ = new TFrmZhouYi(paneContext_, &services_.uiFont, this);
    zhouYi_->show();
    zhouYi_->raise();
    zhouYi_->activateWindow();
    const QString name = shortNameSelection();
    if (!name.isEmpty())
        zhouYi_->showShortName(name);
}

void TFrmMain::lookUpSelection()
{
    // Look-up needs a short-name selection, whereas the menu's openZhouYi opens the viewer even
    // without one.
    if (shortNameSelection().isEmpty()) {
        prompter_.message("选择卦名简称才能查询！", "提示", Prompter::Icon::Information);
        return;
    }
    openZhouYi();
}

} // namespace tovex
