/*
 * Builds the case list pane: a filter box, a note hidden until needed, and a tree view over a
 * CaseTreeModel the pane owns. Typing in the box sets the model's filter. Each model reset then
 * sets the branch marks, opens class nodes when few cases match and updates the note.
 * Double-clicks, Enter, Return, Delete and right clicks on the tree become the activated,
 * deleteRequested and menuRequested signals. The caption column is kept as wide as a full caption
 * in the tree's font.
 */
#include "cases/ui/CaseTreePane.h"

#include "cases/ui/CaseTreeModel.h"
#include "widgets/FontSizing.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace tovex {

namespace {

// Class nodes are opened by the filter only when this few cases match, so
// that a short filter over a large store stays quick.
constexpr int kExpandMatchesBelow = 500;
// Width of a node image (16 pixels) with the gaps around it.
constexpr int kNodeImageRoom = 32;

} // namespace

CaseTreePane::CaseTreePane(QWidget* parent)
    : QWidget(parent), model_(new CaseTreeModel(this))
{
    setObjectName(QStringLiteral("PanTree"));
    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("EdtTreeFilter"));
    filter_->setAccessibleName(QStringLiteral("筛选命例"));
    filter_->setPlaceholderText(QStringLiteral("筛选：姓名、拼音首字母或出生年"));
    filter_->setClearButtonEnabled(true);
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("LblFilterScope"));
    note_->setWordWrap(true);
    note_->hide();
    view_ = new QTreeView;
    view_->setObjectName(QStringLiteral("Tree"));
    view_->setAccessibleName(QStringLiteral("命例"));
    view_->setHeaderHidden(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // All rows share one height, which lets the view lay out large lists without measuring each
    // row.
    view_->setUniformRowHeights(true);
    FitRowsToFont(view_);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    view_->setMinimumWidth(60);
    // Captions are shown whole; a narrow pane scrolls sideways instead.
    view_->setTextElideMode(Qt::ElideNone);
    // Without stretching, the column keeps the width fitCaptionColumn gives it, so long captions
    // scroll sideways.
    view_->header()->setStretchLastSection(false);
    view_->setModel(model_);
    // The column is sized after setModel, when the header has the model's one column.
    fitCaptionColumn();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(filter_);
    layout->addWidget(note_);
    layout->addWidget(view_, 1);

    // A reset drops every expanded node, so a by-class tree comes back closed unless
    // expandFewMatches opens it.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        view_->setRootIsDecorated(model_->byClass()); // a flat list needs no branch marks
        expandFewMatches();
        showFilterNote();
    });
    connect(filter_, &QLineEdit::textChanged, this, &CaseTreePane::setFilterText);
    connect(view_, &QTreeView::doubleClicked, this, [this](const QModelIndex&) { emit activated(); });
    connect(view_, &QWidget::customContextMenuRequested, this, &CaseTreePane::showMenuAt);
    filter_->installEventFilter(this);
    view_->installEventFilter(this);
}

QModelIndex CaseTreePane::selectedNode() const
{
    const QModelIndexList rows = view_->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

int CaseTreePane::selectedCaseId() const
{
    const CaseRow* row = model_->caseAt(selectedNode());
    return row ? row->id : -1;
}

bool CaseTreePane::selectNode(const QModelIndex& node)
{
    if (!node.isValid())
        return false;
    view_->setCurrentIndex(node);
    view_->scrollTo(node);
    return true;
}

void CaseTreePane::setFilterText(const QString& text)
{
    // Only the second call, where the box text equals text, sets the model's filter, so the model
    // is filtered once per change.
    if (filter_->text() != text)
        filter_->setText(text); // comes back here through textChanged
    else
        model_->setFilter(text);
}

void CaseTreePane::setUnlistedCount(int count)
{
    // Negative counts are taken as none.
    unlisted_ = std::max(0, count);
    showFilterNote();
}

void CaseTreePane::showFilterNote()
{
    // Example: with 200 listed, 50 unlisted and filter "z", the note names 200 and 50. An empty
    // filter, or no unlisted case, hides the note.
    const bool partial = !model_->filter().isEmpty() && unlisted_ > 0;
    if (partial)
        note_->setText(QStringLiteral("只在列出的%1个案例中筛选，另有%2个案例未列出；"
                                      "要筛选全部，请先右键点击“显示全部命例”。")
                           .arg(model_->caseCount())
                           .arg(unlisted_));
    note_->setVisible(partial);
}

void CaseTreePane::expandFewMatches()
{
    // The flat style has nothing to open. At 500 shown cases or more the classes stay closed.
    if (!model_->filter().isEmpty() && model_->byClass() && model_->shownCaseCount() < kExpandMatchesBelow)
        view_->expandAll();
}

void CaseTreePane::showMenuAt(const QPoint& pos)
{
    const QModelIndex at = view_->indexAt(pos);
    // A right click on empty space keeps the current selection, and the menu is still requested.
    if (at.isValid())
        view_->setCurrentIndex(at);
    emit menuRequested(view_->viewport()->mapToGlobal(pos));
}

int CaseTreePane::captionColumnWidth() const
{
    // The width of a caption with a name of four characters (at least 8
    // GBK bytes wide) in the tree's font, beside the branch and the image.
    const int caption = view_->fontMetrics().horizontalAdvance(QStringLiteral("张三李四  公2000-12-31 23:59"));
    // Two indentations cover the root branch and a case node's depth below its class.
    return 2 * view_->indentation() + kNodeImageRoom + caption;
}

void CaseTreePane::fitCaptionColumn()
{
    view_->header()->resizeSection(0, captionColumnWidth());
}

int CaseTreePane::fittedWidth() const
{
    // The scroll bar's width is counted whether or not a scroll bar is shown, together with the
    // frame on both sides.
    const int scrollBar = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    return captionColumnWidth() + 2 * view_->frameWidth() + scrollBar;
}

bool CaseTreePane::eventFilter(QObject* watched, QEvent* event)
{
    // A font change refits the column, and the event still goes on to the view.
    if (watched == view_ && event->type() == QEvent::FontChange)
        fitCaptionColumn();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == filter_) {
        // Escape in an empty box is not consumed and is passed on.
        if (key == Qt::Key_Escape && !filter_->text().isEmpty()) {
            filter_->clear();
            return true;
        }
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            view_->setFocus();
            // Moving into the tree selects its first top-level node when nothing is current, so
            // the keys handled below have a node to act on.
            if (!view_->currentIndex().isValid() && model_->rowCount() > 0)
                view_->setCurrentIndex(model_->index(0, 0));
            return true;
        }
    } else if (watched == view_ && view_->currentIndex().isValid()) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit activated();
            return true;
        }
        if (key == Qt::Key_Delete) {
            emit deleteRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovex
