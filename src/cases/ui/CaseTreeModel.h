#pragma once
#include "cases/CaseTree.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QString>

#include <optional>

#include <vector>

namespace tovex {

// What the filter box compares for one case, all lower case: the name, the
// pinyin initials of the name with its surname read as a surname ("zgf" for
// 曾国藩) and with every character in its common reading ("cgf"), and the
// birth year as shown ("0980") and as typed ("980").
struct CaseFilterKeys {
    QString name;
    QString initials;
    QString commonInitials;
    QString year;
    QString shownYear;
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

// The name part of a case line's caption: up to its first blank.
QString CaptionName(const QString& caption);
// The filter keys of a case line from its caption (which starts with the name
// and ends with the date).
CaseFilterKeys FilterKeysOf(const QString& caption);
// Groups the items by class (classes in use first, in their order; classes
// missing from the class list after them, in order of appearance) or, in the
// flat style, keeps them in one list.
PreparedTree PrepareTree(TreeItems items, int showStyle);

// The case tree as a Qt model: class nodes at the top level and case nodes
// below them, or case nodes only in the flat style.
//
// A filter narrows the shown nodes to the cases whose name contains the
// filter text, whose pinyin initials or birth year start with it, and the
// class nodes holding such cases. The listed cases stay whole underneath:
// the ids, classes and changes below concern every listed case, shown or not.
class CaseTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit CaseTreeModel(QObject* parent = nullptr);

    // Replaces everything listed.
    void setTree(PreparedTree tree);
    bool byClass() const { return tree_.byClass; }
    int caseCount() const { return tree_.caseCount; }

    // Shows only the cases matching text (empty shows all).
    void setFilter(const QString& text);
    const QString& filter() const { return filter_; }
    // Number of shown case nodes.
    int shownCaseCount() const;

    // Ids of every listed case, in node order (each class's cases after it).
    std::vector<int> caseIds() const;
    // Names of the class nodes in order; empty in the flat style.
    std::vector<QString> classNames() const;
    bool hasCase(int id) const;
    // The shown node of a case or class, or an invalid index.
    QModelIndex caseIndex(int id) const;
    QModelIndex classIndex(const QString& name) const;
    // The case of a shown node, or nothing for a class node.
    const CaseRow* caseAt(const QModelIndex& index) const;

    // Adds a case at the end of its class (added at the end when missing),
    // or at the end of the flat list.
    void addCase(const QString& className, CaseRow row);
    // Replaces the text and image of a case.
    void updateCase(int id, const QString& caption, bool male);
    void removeCase(int id);
    // Moves a case to the end of another class; false when that class has no node.
    bool moveCase(int id, const QString& className);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // internalId of a class node; a case node holds its group's position.
    static constexpr quintptr kClassNode = ~quintptr(0);
    struct Place {
        std::size_t group;
        std::size_t item;
    };

    bool isClassNode(const QModelIndex& index) const;
    bool matches(const CaseRow& row) const;
    std::optional<Place> find(int id) const;
    // Shown rows: groups at the top level (by class), cases within a group.
    int groupRows() const;
    std::size_t groupAtRow(int row) const;
    int rowOfGroup(std::size_t group) const;
    int caseRows(std::size_t group) const;
    std::size_t itemAtRow(std::size_t group, int row) const;
    int rowOfItem(std::size_t group, std::size_t item) const;
    QModelIndex groupIndex(std::size_t group) const;
    // Recomputes the shown nodes after a change while a filter is set.
    void refilter();
    void computeShown();

    PreparedTree tree_;
    QString filter_; // lower case, trimmed
    std::vector<std::vector<std::size_t>> shownItems_; // per group, while filtering
    std::vector<std::size_t> shownGroups_;
    std::vector<int> groupRow_; // row of each group among the shown, -1 hidden
    QIcon classIcon_, maleIcon_, femaleIcon_;
};

} // namespace tovex
