#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QTreeView;

namespace tovex {

class CaseTreeModel;

// The left pane of the main window: a filter box over the case tree. It
// shows the model and turns the user's gestures into signals; the case
// commands decide what they do. The filter box narrows the shown cases to
// those whose name contains the typed text, whose pinyin initials start
// with it ("zs" finds 张三, "zgf" 曾国藩) or whose birth year starts with it.
class CaseTreePane : public QWidget {
    Q_OBJECT
public:
    explicit CaseTreePane(QWidget* parent = nullptr);

    CaseTreeModel& model() { return *model_; }
    const CaseTreeModel& model() const { return *model_; }
    QTreeView* view() const { return view_; }
    QLineEdit* filterBox() const { return filter_; }

    // The selected node in model terms, or an invalid index.
    QModelIndex selectedNode() const;
    // Id of the selected node when it is a case, else -1.
    int selectedCaseId() const;
    // Selects (and scrolls to) a shown node; false for an invalid one.
    bool selectNode(const QModelIndex& node);
    // Narrows the tree to the cases matching text (empty shows all).
    void setFilterText(const QString& text);
    // The pane width that shows a whole case caption (a name of four
    // characters, the calendar mark, date and time) in the tree's font, with
    // the branch, the node image, the frame and a vertical scroll bar.
    int fittedWidth() const;
    // How many stored cases the tree does not list. While a filter is typed
    // and some are unlisted, a note under the filter box says that only the
    // listed cases were searched.
    void setUnlistedCount(int count);
    QLabel* filterNote() const { return note_; }

signals:
    // Double-click, Enter or Return on a node.
    void activated();
    // The Delete key on a node.
    void deleteRequested();
    // The pop-up menu is wanted at a place on the screen (the node under a
    // right click is selected first).
    void menuRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int captionColumnWidth() const;
    void fitCaptionColumn();
    void showMenuAt(const QPoint& pos);
    void expandFewMatches();
    void showFilterNote();

    CaseTreeModel* model_;
    QLineEdit* filter_;
    QLabel* note_;
    QTreeView* view_;
    int unlisted_ = 0;
};

} // namespace tovex
