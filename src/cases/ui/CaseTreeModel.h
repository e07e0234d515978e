#pragma once
#include "cases/CaseTree.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QString>

#include <vector>

namespace tovex {

// What the filter box compares for one case: the name, the pinyin initials
// of the name ("zs" for 张三) and the birth year as shown, all lower case.
struct CaseFilterKeys {
    QString name;
    QString initials;
    QString year;
};

// One case line of the tree, ready to show.
struct CaseRow {
    int id = 0;
    QString caption;
    bool male = true;
    CaseFilterKeys keys;
};

// One top-level class node with its cases (in the flat style a single
// hidden group holds every case).
struct CaseGroup {
    QString name;
    std::vector<CaseRow> cases;
};

// The whole tree ready to show: built from the prepared items off the UI
// thread, then handed to the model in one step.
struct PreparedTree {
    bool byClass = true;
    std::vector<CaseGroup> groups;
    int caseCount = 0;
};

// The filter keys of a case line (its caption starts with the name and ends
// with the date).
CaseFilterKeys FilterKeysOf(const TCusTreeItem& item);
// Groups the items by class (classes in use first, in their order; classes
// missing from the class list after them, in order of appearance) or, in the
// flat style, keeps them in one list.
PreparedTree PrepareTree(TreeItems items, int showStyle);

// The case tree as a Qt model: class nodes at the top level and case nodes
// below them, or case nodes only in the flat style. Only the case nodes
// carry an id (kCaseIdRole); a class node gives -1.
class CaseTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int kCaseIdRole = Qt::UserRole + 1;
    static constexpr int kFilterKeysRole = Qt::UserRole + 2; // a case's CaseFilterKeys, by pointer

    explicit CaseTreeModel(QObject* parent = nullptr);

    // Replaces everything shown.
    void setTree(PreparedTree tree);
    bool byClass() const { return tree_.byClass; }
    int caseCount() const { return tree_.caseCount; }

    // Ids of every case node, in node order (each class's cases after it).
    std::vector<int> caseIds() const;
    // Names of the class nodes in order; empty in the flat style.
    std::vector<QString> classNames() const;
    // The first case node carrying id, or an invalid index.
    QModelIndex caseIndex(int id) const;
    // The class node of that name, or an invalid index.
    QModelIndex classIndex(const QString& name) const;
    // Adds a class node at the end; returns it.
    QModelIndex addClass(const QString& name);
    // Adds a case node at the end of a class node's children (parent invalid:
    // at the end of the top level in the flat style); returns it.
    QModelIndex addCase(const QModelIndex& classNode, CaseRow row);
    // Replaces the text and image of a case node.
    void updateCase(const QModelIndex& caseNode, const QString& caption, bool male);
    // Removes a case node.
    void removeCase(const QModelIndex& caseNode);
    // The row of a case node.
    const CaseRow* caseAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // internalId of a class node; a case node holds its group's position.
    static constexpr quintptr kClassNode = ~quintptr(0);

    bool isClassNode(const QModelIndex& index) const;
    CaseGroup* groupOf(const QModelIndex& caseNode);

    PreparedTree tree_;
    QIcon classIcon_, maleIcon_, femaleIcon_;
};

} // namespace tovex
