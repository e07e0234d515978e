#pragma once
#include <QSortFilterProxyModel>
#include <QWidget>

class QLineEdit;
class QTreeView;

namespace tovex {

class CaseTreeModel;

// Narrows the listed cases to those whose name contains the filter text,
// whose pinyin initials start with it ("zs" finds 张三) or whose birth year
// starts with it. A class node stays while one of its cases matches.
class CaseFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    CaseFilterProxy(CaseTreeModel& source, QObject* parent);
    void setFilterText(const QString& text);
    const QString& filterText() const { return text_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    CaseTreeModel& source_;
    QString text_; // lower case, trimmed
};

// The left pane of the main window: a filter box over the case tree. It
// shows the model and turns the user's gestures into signals; the case
// commands decide what they do.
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
    // Selects (and scrolls to) a node of the model; false when the filter hides it.
    bool selectNode(const QModelIndex& node);
    // Expands the class node of the model.
    void expandNode(const QModelIndex& node);
    // Narrows the tree to the cases matching text (empty shows all).
    void setFilterText(const QString& text);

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
    void fitCaptionColumn();
    void showMenuAt(const QPoint& pos);
    void expandFewMatches();

    CaseTreeModel* model_;
    CaseFilterProxy* proxy_;
    QLineEdit* filter_;
    QTreeView* view_;
};

} // namespace tovex
