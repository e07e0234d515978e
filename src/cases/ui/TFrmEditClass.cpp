/*
 * Lets the user reorder, add, rename, delete and move case classes in a list whose lines show each
 * class with its case count. load() reads the stored class list and makes one pass over all cases
 * to fill classCases_, which maps each class name to its case ids in GBK byte order. Rename, move
 * and delete change the cases in one store batch between Connect() and Disconnect(), then update
 * the map and the affected lines. Reordering and adding only set changed_, and done() then writes
 * the names of the list lines back as the stored class list.
 */
#include "cases/ui/TFrmEditClass.h"

#include "cases/MRecordBase.h"
#include "cases/SanitizeText.h"
#include "platform/Prompter.h"
#include "platform/TextEncoding.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tovex {

namespace {

const char* const kNewClassPrompt = "请输入新的类别名称：        ";
const char* const kExists = "：这个类别已经存在，请另外起一个名称！";

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Lines one and a half times the font's height, whatever font the list gets.
class TallLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(static_cast<int>(1.5 * option.fontMetrics.height()));
        return s;
    }
};

// The class name of a list line: the text before its first space.
std::string classOfLine(const QListWidgetItem* item)
{
    const std::string text = item->text().toStdString();
    // When there is no space, find returns npos, and substr(0, npos) yields the whole text.
    return text.substr(0, text.find(' '));
}

} // namespace

bool TFrmEditClass::GbkLess::operator()(const std::string& a, const std::string& b) const
{
    // Both names are converted on every comparison. std::string compares chars as unsigned bytes,
    // so the map orders classes by their GBK bytes rather than their UTF-8 bytes.
    return utf8ToGbk(a) < utf8ToGbk(b);
}

std::string TFrmEditClass::ClassLine(const std::string& name, std::size_t count)
{
    // The padding comes after the name, and a space follows it. classOfLine can therefore recover
    // the name as everything before the first space. With a count of 5, the line ends in "  5 案例".
    return padToGbkWidth(name, 12, " ") + "  " + std::to_string(count) + " 案例";
}

TFrmEditClass::TFrmEditClass(MRecordBase& store, Prompter& prompter, QWidget* parent)
    : QDialog(parent), store_(store), prompter_(prompter)
{
    setObjectName(QStringLiteral("FrmEditClass"));
    setWindowTitle(QStringLiteral("编辑类别（全部案例）"));
    LstClass = new QListWidget;
    LstClass->setObjectName(QStringLiteral("LstClass"));
    LstClass->setAccessibleName(QStringLiteral("类别"));
    // Fixed-width lines keep the counts in one column.
    QFont mono(QStringLiteral("宋体"));
    mono.setStyleHint(QFont::TypeWriter);
    // The point size follows the dialog's own font, so only the family and style hint change.
    mono.setPointSizeF(font().pointSizeF());
    LstClass->setFont(mono);
    LstClass->setItemDelegate(new TallLines(LstClass));

    // Builds a named button that never becomes the default button when it gets focus. Its clicked
    // signal is connected to the given member function or lambda.
    auto button = [this](const char* name, const char* text, auto slot) {
        auto* b = new QPushButton(QString::fromUtf8(text));
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* up = button("Button1", "▲", [this] { moveLine(-1); });
    up->setToolTip(QStringLiteral("上移"));
    auto* down = button("Button2", "▼", [this] { moveLine(1); });
    down->setToolTip(QStringLiteral("下移"));
    auto* add = button("Button3", "增加", &TFrmEditClass::addClass);
    BtoDelete = button("BtoDelete", "删除", &TFrmEditClass::deleteClass);
    BtoRename = button("BtoRename", "改名", &TFrmEditClass::renameClass);
    BtoMove = button("BtoMove", "移动", &TFrmEditClass::moveCases);
    // reject() also ends in done(), so edits made before 返回 are still written.
    auto* back = button("Button6", "返回", &QDialog::reject);

    auto* row = new QHBoxLayout;
    for (QPushButton* b : {up, down, add, BtoDelete, BtoRename, BtoMove, back})
        row->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addWidget(LstClass, 1);
    v->addLayout(row);
    resize(420, 420);
    // Runs last, after LstClass exists, because it fills the list's lines.
    load();
}

void TFrmEditClass::load()
{
    changed_ = false;
    std::vector<std::string> list;
    // One pass over the database, ids ascending.
    const bool read = store_.ReadClassList(list) && store_.ForEachCase(
        [this](const TRecordData& r) {
            // operator[] creates the entry the first time a class is seen. Each id is appended, so
            // ids stay ascending within a class.
            classCases_[r.className].push_back(r.id);
            return true;
        },
        MRecordBase::CaseColumns::Class);
    if (!read) {
        // The classes cannot be edited from a part of the cases: the editor closes.
        prompter_.message(IncompleteListMessage(store_.LastError()), "错误", Prompter::Icon::Error);
        classCases_.clear();
        // The zero-delay timer lets the constructor return and exec() start before the dialog is
        // rejected. changed_ is still false, so done() writes no class list.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // Stored names without cases still get an empty entry, so their line shows a count of 0.
    for (const auto& name : list)
        classCases_[name];
    std::vector<std::string> shown;
    // A name repeated in the stored list is shown once, at its first position.
    for (const auto& name : list) {
        if (std::find(shown.begin(), shown.end(), name) == shown.end())
            shown.push_back(name);
    }
    const std::size_t listed = shown.size();
    // Classes that occur only in cases follow in the map's GBK order. For example, stored [A, B]
    // and cases in B and C give the lines A, B, C with listed = 2.
    for (const auto& [name, ids] : classCases_) {
        if (std::find(shown.begin(), shown.end(), name) == shown.end())
            shown.push_back(name);
    }
    // Classes found only in cases complete the stored list on close.
    if (shown.size() > listed)
        changed_ = true;
    for (const auto& name : shown) {
        LstClass->addItem(QString());
        setLine(LstClass->count() - 1, name);
    }
    updateCaption();
}

void TFrmEditClass::updateCaption()
{
    std::size_t total = 0;
    for (const auto& [name, ids] : classCases_)
        total += ids.size();
    // Sums the ids of every class, so the caption counts all cases seen.
    setWindowTitle(QStringLiteral("编辑类别（全部案例，共%1个）").arg(total));
}

void TFrmEditClass::setLine(int row, const std::string& name)
{
    QListWidgetItem* item = LstClass->item(row);
    // The count comes from the map. operator[] adds an empty entry for a name that is not there
    // yet.
    item->setText(q(ClassLine(name, classCases_[name].size())));
}

void TFrmEditClass::ask(const std::string& text) const
{
    prompter_.message(text, "提示", Prompter::Icon::Information);
}

bool TFrmEditClass::confirm(const std::string& name, const char* verb) const
{
    return prompter_.question(std::string("确定要") + verb + "“" + name + "”这个类别吗？", "注意",
                              Prompter::Icon::Warning, Prompter::Answer::No) == Prompter::Answer::Yes;
}

bool TFrmEditClass::selectedClass(const char* msg, std::string& name, int& row)
{
    row = LstClass->currentRow();
    // A current row can exist without being selected, so both conditions are required.
    if (row < 0 || !LstClass->currentItem()->isSelected()) {
        ask(msg);
        LstClass->setFocus();
        return false;
    }
    name = classOfLine(LstClass->item(row));
    return true;
}

bool TFrmEditClass::askClassName(const char* title, const char* prompt, const std::string& initial,
                                 std::string& name)
{
    auto typed = prompter_.inputText(title, prompt, initial);
    // An empty result means the input was cancelled.
    if (!typed)
        return false;
    name = *typed;
    // The cleaned name is used either way; the message only reports that SanitizeText changed it.
    if (SanitizeText(name, 10))
        ask("类别名中包含：\"、*、<、>、?、\\、/、|、'、：等字符。，已经处理为合适的文本！");
    return true;
}

void TFrmEditClass::moveLine(int delta)
{
    const int row = LstClass->currentRow();
    if (row < 0) {
        ask("请先点击选择一个类别！");
        LstClass->setFocus();
        return;
    }
    const int target = row + delta;
    // For example, row 0 with ▲ gives a target of -1 and is refused, and so is ▼ on the last row.
    if (target < 0 || target >= LstClass->count()) {
        ask("移动超出列表范围！");
        LstClass->setFocus();
        return;
    }
    QListWidgetItem* item = LstClass->takeItem(row);
    LstClass->insertItem(target, item);
    // The moved line stays current, so pressing ▲ or ▼ again keeps moving the same class.
    LstClass->setCurrentRow(target);
    changed_ = true;
}

void TFrmEditClass::addClass()
{
    std::string name;
    if (!askClassName("新类别", kNewClassPrompt, {}, name))
        return;
    // The map holds both stored classes and classes found only in cases, so a name from either
    // source counts as taken.
    if (classCases_.count(name)) {
        ask(name + kExists);
        return;
    }
    // The empty entry makes the new line show 0 cases and blocks the same name from being added a
    // second time.
    classCases_[name];
    LstClass->addItem(QString());
    setLine(LstClass->count() - 1, name);
    changed_ = true;
    ask("新增完成！");
}

void TFrmEditClass::deleteClass()
{
    std::string name;
    int row;
    if (!selectedClass("没有选择的类别可以删除！", name, row) || !confirm(name, "删除"))
        return;
    // The button stays disabled while the batch runs and is enabled again on both outcomes below.
    BtoDelete->setEnabled(false);
    std::vector<int> failed;
    // All deletions go into one batch. If the batch cannot be committed, every id counts as not
    // deleted.
    if (store_.Connect()) {
        for (int id : classCases_[name])
            if (!store_.DeleteCase(id))
                failed.push_back(id);
        if (!store_.Disconnect())
            failed = classCases_[name]; // nothing of the batch was kept
    } else {
        failed = classCases_[name];
    }
    // Only when every case is gone does the class leave both the map and the list. Otherwise the
    // class keeps the ids that failed, and its line shows how many remain.
    if (failed.empty()) {
        classCases_.erase(name);
        delete LstClass->takeItem(row);
        changed_ = true;
        ask("删除完成！");
        setWindowTitle(QStringLiteral("编辑类别（全部案例）"));
    } else {
        ask(name + "：这个类别的案例没有删除完！");
        classCases_[name] = failed;
        setLine(row, name);
    }
    BtoDelete->setEnabled(true);
}

std::vector<int> TFrmEditClass::refile(const std::vector<int>& ids, const std::string& className,
                                       std::vector<int>* moved)
{
    std::vector<int> failed, done;
    // If there is no connection, nothing was changed, so all ids are returned as failed and moved
    // is left untouched.
    if (!store_.Connect())
        return ids;
    for (int id : ids) {
        TRecordData r;
        if (store_.LoadCase(id, r)) {
            r.className = className;
            if (store_.UpdateCase(id, r)) {
                done.push_back(id);
                continue;
            }
        }
        failed.push_back(id);
    }
    // A batch that cannot be committed changed nothing.
    if (!store_.Disconnect())
        return ids;
    // moved is filled only after a successful commit. On a failed commit, the caller's vector
    // keeps what it held.
    if (moved)
        *moved = done;
    return failed;
}

void TFrmEditClass::renameClass()
{
    std::string old;
    int row;
    if (!selectedClass("没有选择的类别可以修改！", old, row) || !confirm(old, "修改"))
        return;
    std::string name;
    if (!askClassName("新类别", kNewClassPrompt, old, name))
        return;
    if (name == old) {
        ask("类别名称没有改变，请输入新的名称！");
        return;
    }
    if (classCases_.count(name)) {
        ask(name + kExists);
        return;
    }
    BtoRename->setEnabled(false);
    // Renaming discards the ids that were moved, so no moved vector is passed.
    const std::vector<int> failed = refile(classCases_[old], name, nullptr);
    if (failed.empty()) {
        // The ids are copied before the old entry is erased. Erasing first would lose them.
        classCases_[name] = classCases_[old];
        classCases_.erase(old);
        setLine(row, name);
        changed_ = true;
        ask("改名完成！");
    } else {
        ask(old + "：这个类别的案例没有修改完！");
        // On failure, the old class keeps only the ids whose class was not rewritten.
        classCases_[old] = failed;
        setLine(row, old);
    }
    BtoRename->setEnabled(true);
}

void TFrmEditClass::moveCases()
{
    std::string source;
    int row;
    if (!selectedClass("没有选择的类别可以移动！", source, row))
        return;
    // This check comes before the confirmation, so an empty class is refused without a question.
    if (classCases_[source].empty()) {
        ask("这个类别没有案例可以移动！");
        return;
    }
    if (!confirm(source, "移动"))
        return;
    std::string target;
    if (!askClassName("目的类别", "请输入要移动到目的类别名称：        ", {}, target))
        return;
    if (target == source) {
        ask("同组类别不能移动，请输入已经存在的其他类别名称！");
        return;
    }
    int targetRow = -1;
    // The target must be another line of the list, not just a map key. If the name appears on
    // several lines, the last match wins.
    for (int i = 0; i < LstClass->count(); ++i)
        if (i != row && classOfLine(LstClass->item(i)) == target)
            targetRow = i;
    if (targetRow < 0) {
        ask("请输入已经存在的类别名称，如果不存在可以先新建一个。");
        return;
    }
    BtoMove->setEnabled(false);
    std::vector<int> moved;
    const std::vector<int> failed = refile(classCases_[source], target, &moved);
    if (!failed.empty())
        ask(source + "：这个类别的案例没有移动完！");
    auto& into = classCases_[target];
    // The moved ids join the target's ids and are sorted, keeping each class's ids in ascending
    // order.
    into.insert(into.end(), moved.begin(), moved.end());
    std::sort(into.begin(), into.end());
    // The source class keeps only the ids that could not be moved, and possibly none.
    classCases_[source] = failed;
    setLine(row, source);
    setLine(targetRow, target);
    changed_ = true;
    ask("移动完成！");
    BtoMove->setEnabled(true);
}

void TFrmEditClass::done(int result)
{
    if (changed_) {
        std::vector<std::string> list;
        // The names are taken from the lines in their current order, so reordering with ▲ and ▼ is
        // what gets stored.
        for (int i = 0; i < LstClass->count(); ++i)
            list.push_back(classOfLine(LstClass->item(i)));
        if (!store_.WriteClassList(list))
            prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
    }
    // Called after the write, whether the dialog was accepted or rejected.
    QDialog::done(result);
}

} // namespace tovex
