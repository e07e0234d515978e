/*
 * Turns stored case items into the tree the left pane shows and serves it to Qt views. PrepareTree
 * groups the items by class, or into one flat group, and computes each case's filter keys once;
 * setTree hands the result to CaseTreeModel in one reset. The model always keeps every listed case
 * in tree_. While a filter is set, computeShown builds shownItems_, shownGroups_ and groupRow_,
 * which map shown rows to stored positions and back. Each row lookup goes through groupAtRow,
 * itemAtRow and their inverses, which use stored positions directly when no filter is set.
 * Single-case edits announce exact row changes when unfiltered, and reset the whole model through
 * refilter otherwise.
 */
#include "cases/ui/CaseTreeModel.h"

#include "input/NameInitials.h"
#include "platform/ScriptConverter.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <unordered_map>

namespace tovex {

namespace {

constexpr int kIconSize = 16;

// A transparent 16-pixel square to draw on. A new QPixmap's contents are uninitialised, so the
// fill is needed.
QPixmap blankIcon()
{
    QPixmap p(kIconSize, kIconSize);
    p.fill(Qt::transparent);
    return p;
}

// A folder for the class nodes.
QPixmap classPixmap()
{
    QPixmap p = blankIcon();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(0x9a, 0x6b, 0x12));
    g.setBrush(QColor(0xf2, 0xc0, 0x4f));
    // The half-pixel offsets put the one-pixel pen on pixel centres, so antialiased edges stay
    // sharp. The body spans 1.5 to 14.5 across and 4.5 to 13.5 down, and the tab sits above it at
    // the left.
    g.drawRect(QRectF(1.5, 4.5, 13, 9));
    g.drawRect(QRectF(1.5, 2.5, 5, 2));
    return p;
}

// A person: head and shoulders in the colour of the sex.
QPixmap personPixmap(const QColor& colour)
{
    QPixmap p = blankIcon();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(colour.darker(140));
    g.setBrush(colour);
    g.drawEllipse(QRectF(5, 1.5, 6, 6));
    // Angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half of a 12-pixel
    // circle, from y 8.5 down to its centre at 14.5, as the shoulders.
    g.drawChord(QRectF(2, 8.5, 12, 12), 0, 180 * 16);
    return p;
}

QIcon personIcon(const QColor& colour)
{
    QIcon icon(personPixmap(colour));
    // A selected case node shows the same green mark whatever the sex.
    icon.addPixmap(personPixmap(QColor(0x2e, 0xa0, 0x43)), QIcon::Selected);
    return icon;
}

// The displayed year of a caption ending in "YYYY-MM-DD HH:MM" (a year
// before the common era starts with '-').
QString captionYear(const QString& caption)
{
    constexpr qsizetype kMonthToMinute = 12; // "-MM-DD HH:MM"
    // end is the position of the '-' before the month. For "张三 公2000-12-31 23:59" the loop steps
    // back over 2000 and stops at 公, giving "2000". For a caption ending "公-0500-01-01 00:00" it
    // also takes the leading '-', giving "-0500". A caption of twelve characters or fewer gives
    // end <= 0 and an empty year.
    qsizetype end = caption.size() - kMonthToMinute;
    qsizetype start = end;
    while (start > 0 && caption[start - 1].isDigit())
        --start;
    if (start > 0 && caption[start - 1] == QLatin1Char('-'))
        --start;
    return end > 0 ? caption.mid(start, end - start) : QString();
}

} // namespace

QString CaptionName(const QString& caption)
{
    // A caption without a blank is taken whole as the name.
    const qsizetype blank = caption.indexOf(QLatin1Char(' '));
    return blank < 0 ? caption : caption.left(blank);
}

CaseFilterKeys FilterKeysOf(const QString& caption)
{
    CaseFilterKeys keys;
    // Names compare in simplified characters: 張 finds 张三 and 张 finds 張三.
    keys.name = QString::fromStdString(simplifiedCharacters(CaptionName(caption).toLower().toStdString()));
    const std::string name = keys.name.toStdString();
    keys.initials = QString::fromStdString(NameInitials(name));
    keys.commonInitials = QString::fromStdString(CommonInitials(name));
    if (keys.commonInitials == keys.initials)
        keys.commonInitials.clear(); // nothing more to compare
    keys.shownYear = captionYear(caption);
    // A year below 1000 is shown "0980"; typed as "980" it matches too.
    keys.year = keys.shownYear;
    // Examples: "0980" becomes year "980" and keeps shownYear "0980". "2000" stays "2000", and its
    // shownYear is cleared. "-0500" does not start with '0', so it keeps its zeros. At least one
    // character is kept, so "0000" becomes "0".
    while (keys.year.size() > 1 && keys.year.startsWith(QLatin1Char('0')))
        keys.year.remove(0, 1);
    if (keys.year == keys.shownYear)
        keys.shownYear.clear();
    return keys;
}

PreparedTree PrepareTree(TreeItems items, int showStyle)
{
    PreparedTree tree;
    // Any showStyle other than kShowByClass gives the flat list.
    tree.byClass = showStyle == kShowByClass;
    tree.caseCount = static_cast<int>(items.items.size());
    std::unordered_map<std::string, std::size_t> groupOf;
    // Each class of classesInUse gets a group in that order, even when no item belongs to it, so
    // it still gets a class node.
    if (tree.byClass) {
        for (const std::string& name : items.classesInUse) {
            groupOf.emplace(name, tree.groups.size());
            tree.groups.push_back({QString::fromStdString(name), {}});
        }
    } else {
        tree.groups.resize(1);
        tree.groups[0].cases.reserve(items.items.size());
    }
    for (TCusTreeItem& item : items.items) {
        const QString caption = QString::fromStdString(item.caption);
        CaseRow row{item.id, caption, item.male, FilterKeysOf(caption)};
        std::size_t g = 0;
        if (tree.byClass) {
            // A class missing from classesInUse gets its group the first time it is seen, after
            // the listed classes. Later items of that class join the same group.
            auto [it, added] = groupOf.try_emplace(item.className, tree.groups.size());
            if (added)
                tree.groups.push_back({QString::fromStdString(item.className), {}});
            g = it->second;
        }
        tree.groups[g].cases.push_back(std::move(row));
    }
    return tree;
}

CaseTreeModel::CaseTreeModel(QObject* parent)
    : QAbstractItemModel(parent),
      classIcon_(classPixmap()),
      maleIcon_(personIcon(QColor(0x3b, 0x6f, 0xd8))),
      femaleIcon_(personIcon(QColor(0xe0, 0x4f, 0x8a)))
{
    // Starts flat with one empty group. The flat top level reads caseRows(0), so that group must
    // exist before the first setTree.
    tree_.groups.resize(1);
    tree_.byClass = false;
    // Giving the Selected mode the same folder stops QIcon from generating a selected variant, so
    // a selected class node keeps its colours.
    classIcon_.addPixmap(classPixmap(), QIcon::Selected);
}

void CaseTreeModel::setTree(PreparedTree tree)
{
    beginResetModel();
    tree_ = std::move(tree);
    // A flat tree with no groups gets its single group here, for the same reason as in the
    // constructor. A by-class tree may stay empty.
    if (!tree_.byClass && tree_.groups.empty())
        tree_.groups.resize(1);
    // The current filter carries over to the new tree. It is computed before endResetModel so that
    // views read the new maps.
    computeShown();
    endResetModel();
}

void CaseTreeModel::setFilter(const QString& text)
{
    // The filter is normalised the same way as the name key in FilterKeysOf: trimmed, lowered and
    // mapped to simplified characters. " zs " and "ZS" are therefore the same filter and cause no
    // second reset.
    const QString lowered = QString::fromStdString(simplifiedCharacters(text.trimmed().toLower().toStdString()));
    if (lowered == filter_)
        return;
    beginResetModel();
    filter_ = lowered;
    computeShown();
    endResetModel();
}

bool CaseTreeModel::matches(const CaseRow& row) const
{
    const CaseFilterKeys& k = row.keys;
    // An empty key (the same as its neighbour) matches nothing more.
    auto startsWith = [this](const QString& key) { return !key.isEmpty() && key.startsWith(filter_); };
    // The name matches anywhere. Initials and years match only from their start, so "98" finds the
    // year 980 but not 1980 through the year keys.
    return k.name.contains(filter_) || startsWith(k.initials) || startsWith(k.commonInitials)
           || startsWith(k.year) || startsWith(k.shownYear);
}

void CaseTreeModel::computeShown()
{
    shownItems_.clear();
    shownGroups_.clear();
    groupRow_.clear();
    // With no filter the maps stay empty, and every row lookup uses stored positions directly.
    if (filter_.isEmpty())
        return;
    shownItems_.resize(tree_.groups.size());
    groupRow_.assign(tree_.groups.size(), -1);
    for (std::size_t g = 0; g < tree_.groups.size(); ++g) {
        const auto& cases = tree_.groups[g].cases;
        // Indexes are pushed in ascending order, which the binary search in rowOfItem depends on.
        for (std::size_t i = 0; i < cases.size(); ++i)
            if (matches(cases[i]))
                shownItems_[g].push_back(i);
        // A group without matches gets no row and keeps groupRow_ -1, so its class node is hidden.
        if (!shownItems_[g].empty()) {
            groupRow_[g] = static_cast<int>(shownGroups_.size());
            shownGroups_.push_back(g);
        }
    }
}

void CaseTreeModel::refilter()
{
    beginResetModel();
    computeShown();
    endResetModel();
}

int CaseTreeModel::shownCaseCount() const
{
    if (filter_.isEmpty())
        return tree_.caseCount;
    int n = 0;
    for (const auto& items : shownItems_)
        n += static_cast<int>(items.size());
    return n;
}

int CaseTreeModel::groupRows() const
{
    return filter_.isEmpty() ? static_cast<int>(tree_.groups.size()) : static_cast<int>(shownGroups_.size());
}

std::size_t CaseTreeModel::groupAtRow(int row) const
{
    return filter_.isEmpty() ? static_cast<std::size_t>(row) : shownGroups_[static_cast<std::size_t>(row)];
}

int CaseTreeModel::rowOfGroup(std::size_t group) const
{
    return filter_.isEmpty() ? static_cast<int>(group) : groupRow_[group];
}

int CaseTreeModel::caseRows(std::size_t group) const
{
    return filter_.isEmpty() ? static_cast<int>(tree_.groups[group].cases.size())
                             : static_cast<int>(shownItems_[group].size());
}

std::size_t CaseTreeModel::itemAtRow(std::size_t group, int row) const
{
    return filter_.isEmpty() ? static_cast<std::size_t>(row) : shownItems_[group][static_cast<std::size_t>(row)];
}

int CaseTreeModel::rowOfItem(std::size_t group, std::size_t item) const
{
    if (filter_.isEmpty())
        return static_cast<int>(item);
    const auto& items = shownItems_[group];
    // Binary search over the ascending shown indexes. The result is -1 when the case is listed but
    // filtered out.
    auto it = std::lower_bound(items.begin(), items.end(), item);
    return it != items.end() && *it == item ? static_cast<int>(it - items.begin()) : -1;
}

QModelIndex CaseTreeModel::groupIndex(std::size_t group) const
{
    // In the flat style case nodes sit at the top level, so their parent is the invalid root
    // index.
    if (!tree_.byClass)
        return {};
    const int row = rowOfGroup(group);
    // A class node's row is its shown position, which under a filter differs from its group
    // position.
    return row < 0 ? QModelIndex() : createIndex(row, 0, kClassNode);
}

std::vector<int> CaseTreeModel::caseIds() const
{
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(tree_.caseCount));
    for (const CaseGroup& g : tree_.groups)
        for (const CaseRow& c : g.cases)
            ids.push_back(c.id);
    return ids;
}

std::vector<QString> CaseTreeModel::classNames() const
{
    std::vector<QString> names;
    if (tree_.byClass)
        for (const CaseGroup& g : tree_.groups)
            names.push_back(g.name);
    return names;
}

// A linear scan over every listed case, shown or not, so each id lookup below costs one pass over
// the list.
std::optional<CaseTreeModel::Place> CaseTreeModel::find(int id) const
{
    for (std::size_t g = 0; g < tree_.groups.size(); ++g) {
        const auto& cases = tree_.groups[g].cases;
        for (std::size_t i = 0; i < cases.size(); ++i)
            if (cases[i].id == id)
                return Place{g, i};
    }
    return std::nullopt;
}

bool CaseTreeModel::hasCase(int id) const
{
    return find(id).has_value();
}

QModelIndex CaseTreeModel::caseIndex(int id) const
{
    const auto place = find(id);
    if (!place)
        return {};
    const int row = rowOfItem(place->group, place->item);
    // A case node's internalId is its group's stored position, not a row. parent() and caseAt can
    // therefore find the group even when filtered rows differ from stored positions.
    return row < 0 ? QModelIndex() : createIndex(row, 0, static_cast<quintptr>(place->group));
}

QModelIndex CaseTreeModel::classIndex(const QString& name) const
{
    for (std::size_t g = 0; tree_.byClass && g < tree_.groups.size(); ++g)
        if (tree_.groups[g].name == name)
            return groupIndex(g);
    return {};
}

const CaseRow* CaseTreeModel::caseAt(const QModelIndex& index) const
{
    // Rejects class nodes and any stale index whose group position or row no longer fits the
    // current tree.
    if (!index.isValid() || isClassNode(index) || index.internalId() >= tree_.groups.size())
        return nullptr;
    const std::size_t g = index.internalId();
    if (index.row() >= caseRows(g))
        return nullptr;
    return &tree_.groups[g].cases[itemAtRow(g, index.row())];
}

void CaseTreeModel::addCase(const QString& className, CaseRow row)
{
    // In the flat style className is ignored and the case goes to the single group 0.
    std::size_t g = 0;
    if (tree_.byClass) {
        auto it = std::find_if(tree_.groups.begin(), tree_.groups.end(),
                               [&](const CaseGroup& c) { return c.name == className; });
        g = static_cast<std::size_t>(it - tree_.groups.begin());
        // A new class is appended last. Its row insertion is announced only when unfiltered,
        // because a filtered model is reset below anyway.
        if (it == tree_.groups.end()) {
            if (filter_.isEmpty())
                beginInsertRows({}, static_cast<int>(g), static_cast<int>(g));
            tree_.groups.push_back({className, {}});
            if (filter_.isEmpty())
                endInsertRows();
        }
    }
    ++tree_.caseCount;
    auto& cases = tree_.groups[g].cases;
    // Under a filter the new case may or may not match, so the shown maps are rebuilt with a full
    // reset instead of an insert.
    if (!filter_.isEmpty()) {
        cases.push_back(std::move(row));
        refilter();
        return;
    }
    // beginInsertRows comes before push_back so that views still see the old row count. In the
    // flat style groupIndex gives the root as parent.
    const int at = static_cast<int>(cases.size());
    beginInsertRows(groupIndex(g), at, at);
    cases.push_back(std::move(row));
    endInsertRows();
}

void CaseTreeModel::updateCase(int id, const QString& caption, bool male)
{
    const auto place = find(id);
    if (!place)
        return;
    CaseRow& row = tree_.groups[place->group].cases[place->item];
    row.caption = caption;
    row.male = male;
    // The keys are recomputed from the new caption. Under a filter the new caption may match
    // differently, so the shown nodes are rebuilt.
    row.keys = FilterKeysOf(caption);
    if (!filter_.isEmpty()) {
        refilter();
        return;
    }
    const QModelIndex node = caseIndex(id);
    emit dataChanged(node, node);
}

void CaseTreeModel::removeCase(int id)
{
    const auto place = find(id);
    if (!place)
        return;
    auto& cases = tree_.groups[place->group].cases;
    --tree_.caseCount;
    if (!filter_.isEmpty()) {
        cases.erase(cases.begin() + static_cast<std::ptrdiff_t>(place->item));
        refilter();
        return;
    }
    // The group stays even when this removal empties it, so an unfiltered class node remains with
    // no cases.
    const int row = static_cast<int>(place->item);
    beginRemoveRows(groupIndex(place->group), row, row);
    cases.erase(cases.begin() + row);
    endRemoveRows();
}

bool CaseTreeModel::moveCase(int id, const QString& className)
{
    const auto place = find(id);
    const bool targetExists = std::any_of(tree_.groups.begin(), tree_.groups.end(),
                                          [&](const CaseGroup& c) { return c.name == className; });
    if (!place || !tree_.byClass || !targetExists)
        return false;
    // The row is copied first because removeCase erases the stored one. The target class must
    // already have a group, so addCase never creates a node here. The call returns false in the
    // flat style. Moving a case within its own class puts it at the end.
    CaseRow moved = tree_.groups[place->group].cases[place->item];
    removeCase(id);
    addCase(className, std::move(moved));
    return true;
}

bool CaseTreeModel::isClassNode(const QModelIndex& index) const
{
    return index.isValid() && index.internalId() == kClassNode;
}

QModelIndex CaseTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid()) {
        if (tree_.byClass)
            return row < groupRows() ? createIndex(row, 0, kClassNode) : QModelIndex();
        // In the flat style, top-level rows are the case nodes of group 0.
        return row < caseRows(0) ? createIndex(row, 0, quintptr(0)) : QModelIndex();
    }
    if (!isClassNode(parent) || parent.row() >= groupRows())
        return {};
    const std::size_t g = groupAtRow(parent.row());
    // The node stores the group's position rather than the parent's shown row.
    return row < caseRows(g) ? createIndex(row, 0, static_cast<quintptr>(g)) : QModelIndex();
}

QModelIndex CaseTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || isClassNode(child) || !tree_.byClass)
        return {};
    return groupIndex(static_cast<std::size_t>(child.internalId()));
}

int CaseTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return tree_.byClass ? groupRows() : caseRows(0);
    if (isClassNode(parent) && parent.row() < groupRows())
        return caseRows(groupAtRow(parent.row()));
    return 0;
}

int CaseTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool CaseTreeModel::hasChildren(const QModelIndex& parent) const
{
    // Asked for every row the view lays out: a case node answers at once.
    return !parent.isValid() ? rowCount() > 0 : isClassNode(parent) && rowCount(parent) > 0;
}

QVariant CaseTreeModel::data(const QModelIndex& index, int role) const
{
    // Class nodes show their name and folder, and case nodes show their caption and the icon of
    // their sex. Every other role is empty.
    if (isClassNode(index)) {
        if (index.row() >= groupRows())
            return {};
        const CaseGroup& g = tree_.groups[groupAtRow(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return g.name;
        case Qt::DecorationRole:
            return classIcon_;
        default:
            return {};
        }
    }
    const CaseRow* row = caseAt(index);
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return row->caption;
    case Qt::DecorationRole:
        return row->male ? maleIcon_ : femaleIcon_;
    default:
        return {};
    }
}

} // namespace tovex
