#include "cases/ui/CaseTreeModel.h"

#include "input/ImCode.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <unordered_map>

namespace tovex {

namespace {

constexpr int kIconSize = 16;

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
    g.drawChord(QRectF(2, 8.5, 12, 12), 0, 180 * 16);
    return p;
}

QIcon personIcon(const QColor& colour)
{
    QIcon icon(personPixmap(colour));
    // Image 4: every selected case node shows the same mark.
    icon.addPixmap(personPixmap(QColor(0x2e, 0xa0, 0x43)), QIcon::Selected);
    return icon;
}

// The name part of a caption: up to its first blank.
QString captionName(const QString& caption)
{
    const qsizetype blank = caption.indexOf(QLatin1Char(' '));
    return blank < 0 ? caption : caption.left(blank);
}

// The displayed year of a caption ending in "YYYY-MM-DD HH:MM" (a year
// before the common era starts with '-').
QString captionYear(const QString& caption)
{
    constexpr qsizetype kMonthToMinute = 12; // "-MM-DD HH:MM"
    qsizetype end = caption.size() - kMonthToMinute;
    qsizetype start = end;
    while (start > 0 && caption[start - 1].isDigit())
        --start;
    if (start > 0 && caption[start - 1] == QLatin1Char('-'))
        --start;
    return end > 0 ? caption.mid(start, end - start) : QString();
}

} // namespace

CaseFilterKeys FilterKeysOf(const TCusTreeItem& item)
{
    CaseFilterKeys keys;
    const QString caption = QString::fromStdString(item.caption);
    keys.name = captionName(caption).toLower();
    QString initials = QString::fromStdString(ImCode::ToPinyin(keys.name.toStdString(), 0));
    initials.remove(QLatin1Char(' '));
    keys.initials = initials.toLower();
    keys.year = captionYear(caption);
    // "0980" of a year below 1000: the year as typed matches too.
    while (keys.year.size() > 1 && keys.year.startsWith(QLatin1Char('0')))
        keys.year.remove(0, 1);
    return keys;
}

PreparedTree PrepareTree(TreeItems items, int showStyle)
{
    PreparedTree tree;
    tree.byClass = showStyle == kShowByClass;
    tree.caseCount = static_cast<int>(items.items.size());
    std::unordered_map<std::string, std::size_t> groupOf;
    if (tree.byClass) {
        for (const std::string& name : items.classesInUse) {
            groupOf.emplace(name, tree.groups.size());
            tree.groups.push_back({QString::fromStdString(name), {}});
        }
    } else {
        tree.groups.resize(1);
    }
    for (TCusTreeItem& item : items.items) {
        CaseRow row{item.id, QString::fromStdString(item.caption), item.male, FilterKeysOf(item)};
        std::size_t g = 0;
        if (tree.byClass) {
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
    tree_.groups.resize(1);
    classIcon_.addPixmap(classPixmap(), QIcon::Selected);
}

void CaseTreeModel::setTree(PreparedTree tree)
{
    beginResetModel();
    tree_ = std::move(tree);
    if (!tree_.byClass && tree_.groups.empty())
        tree_.groups.resize(1);
    endResetModel();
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

QModelIndex CaseTreeModel::caseIndex(int id) const
{
    for (std::size_t g = 0; g < tree_.groups.size(); ++g) {
        const auto& cases = tree_.groups[g].cases;
        auto it = std::find_if(cases.begin(), cases.end(), [id](const CaseRow& c) { return c.id == id; });
        if (it != cases.end())
            return createIndex(static_cast<int>(it - cases.begin()), 0, static_cast<quintptr>(g));
    }
    return {};
}

QModelIndex CaseTreeModel::classIndex(const QString& name) const
{
    if (!tree_.byClass)
        return {};
    for (std::size_t g = 0; g < tree_.groups.size(); ++g)
        if (tree_.groups[g].name == name)
            return createIndex(static_cast<int>(g), 0, kClassNode);
    return {};
}

QModelIndex CaseTreeModel::addClass(const QString& name)
{
    const int row = static_cast<int>(tree_.groups.size());
    beginInsertRows({}, row, row);
    tree_.groups.push_back({name, {}});
    endInsertRows();
    return createIndex(row, 0, kClassNode);
}

QModelIndex CaseTreeModel::addCase(const QModelIndex& classNode, CaseRow row)
{
    const std::size_t g = tree_.byClass ? static_cast<std::size_t>(classNode.row()) : 0;
    if (tree_.byClass && (!isClassNode(classNode) || g >= tree_.groups.size()))
        return {};
    auto& cases = tree_.groups[g].cases;
    const int at = static_cast<int>(cases.size());
    beginInsertRows(tree_.byClass ? classNode : QModelIndex(), at, at);
    cases.push_back(std::move(row));
    ++tree_.caseCount;
    endInsertRows();
    return createIndex(at, 0, static_cast<quintptr>(g));
}

void CaseTreeModel::updateCase(const QModelIndex& caseNode, const QString& caption, bool male)
{
    CaseGroup* g = groupOf(caseNode);
    if (!g)
        return;
    CaseRow& row = g->cases[static_cast<std::size_t>(caseNode.row())];
    row.caption = caption;
    row.male = male;
    TCusTreeItem item;
    item.caption = caption.toStdString();
    row.keys = FilterKeysOf(item);
    emit dataChanged(caseNode, caseNode);
}

void CaseTreeModel::removeCase(const QModelIndex& caseNode)
{
    CaseGroup* g = groupOf(caseNode);
    if (!g)
        return;
    beginRemoveRows(caseNode.parent(), caseNode.row(), caseNode.row());
    g->cases.erase(g->cases.begin() + caseNode.row());
    --tree_.caseCount;
    endRemoveRows();
}

const CaseRow* CaseTreeModel::caseAt(const QModelIndex& index) const
{
    if (!index.isValid() || isClassNode(index) || index.internalId() >= tree_.groups.size())
        return nullptr;
    const auto& cases = tree_.groups[index.internalId()].cases;
    return index.row() < static_cast<int>(cases.size()) ? &cases[static_cast<std::size_t>(index.row())] : nullptr;
}

CaseGroup* CaseTreeModel::groupOf(const QModelIndex& caseNode)
{
    return caseAt(caseNode) ? &tree_.groups[caseNode.internalId()] : nullptr;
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
            return row < static_cast<int>(tree_.groups.size()) ? createIndex(row, 0, kClassNode) : QModelIndex();
        return row < static_cast<int>(tree_.groups[0].cases.size()) ? createIndex(row, 0, quintptr(0))
                                                                     : QModelIndex();
    }
    if (!isClassNode(parent) || parent.row() >= static_cast<int>(tree_.groups.size()))
        return {};
    const auto g = static_cast<std::size_t>(parent.row());
    return row < static_cast<int>(tree_.groups[g].cases.size()) ? createIndex(row, 0, static_cast<quintptr>(g))
                                                                 : QModelIndex();
}

QModelIndex CaseTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || isClassNode(child) || !tree_.byClass)
        return {};
    return createIndex(static_cast<int>(child.internalId()), 0, kClassNode);
}

int CaseTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return tree_.byClass ? static_cast<int>(tree_.groups.size()) : static_cast<int>(tree_.groups[0].cases.size());
    if (isClassNode(parent) && parent.row() < static_cast<int>(tree_.groups.size()))
        return static_cast<int>(tree_.groups[static_cast<std::size_t>(parent.row())].cases.size());
    return 0;
}

int CaseTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CaseTreeModel::data(const QModelIndex& index, int role) const
{
    if (isClassNode(index)) {
        const CaseGroup& g = tree_.groups[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return g.name;
        case Qt::DecorationRole:
            return classIcon_;
        case kCaseIdRole:
            return -1;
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
    case kCaseIdRole:
        return row->id;
    case kFilterKeysRole:
        return QVariant::fromValue(static_cast<const void*>(&row->keys));
    default:
        return {};
    }
}

} // namespace tovex
