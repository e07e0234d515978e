// What the case tree lists and how: the pop-up menu, the display style and
// sort order, rebuilds, and the background loader of every case.
#include "cases/CaseTree.h"
#include "cases/MRecordBase.h"
#include "cases/ui/CaseCommands.h"
#include "cases/ui/CaseScreen.h"
#include "cases/ui/CaseTreeModel.h"
#include "cases/ui/CaseTreePane.h"
#include "platform/Prompter.h"
#include "widgets/WindowConstants.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTextEdit>
#include <QTreeView>

namespace tovex {

namespace {

// Above this many cases 显示全部命例 warns that it takes a while.
constexpr int kManyCases = 2000;
// A refresh or a new order of more cases than this is read on the loader,
// so that the window stays responsive.
constexpr std::size_t kRebuildOnLoader = 5000;

// The style items of 显示样式, in the order of the style numbers.
struct StyleItem {
    const char* text;
    const char* name;
};
constexpr StyleItem kStyleItems[] = {
    {"分类显示", "pop_style_class"},
    {"列表显示", "pop_style_list"},
};

// The sort items of 显示样式 in menu order; "无" (no order) comes last.
struct SortItem {
    const char* text;
    const char* name;
    int order;
};
constexpr SortItem kSortItems[] = {
    {"时间降序（近-远）", "pop_sort_time_desc", kSortTimeNewest},
    {"时间升序（远-近）", "pop_sort_time_asc", kSortTimeOldest},
    {"姓氏升序（a-z）", "pop_sort_name_asc", kSortSurnameAz},
    {"姓氏降序（z-a）", "pop_sort_name_desc", kSortSurnameZa},
    {"无", "pop_sort_none", kSortNone},
};

QAction* item(QMenu* menu, const QString& text, const char* name, bool enabled = true)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    return a;
}

// An item that reads or writes the store: disabled while the store is busy.
QAction* storeItem(QMenu* menu, const QString& text, const char* name, bool enabled = true)
{
    QAction* a = item(menu, text, name, enabled);
    StoreBusy::instance().addAction(a);
    return a;
}

} // namespace

CaseCommands::CaseCommands(MRecordBase& store, Prompter& prompter, CaseScreen& screen, CaseTreePane& pane,
                           QTextEdit* commentPane, QToolButton* saveButton, QObject* parent)
    : QObject(parent), store_(store), prompter_(prompter), screen_(screen), pane_(pane), comment_(commentPane),
      saveButton_(saveButton)
{
    buildPopupMenu();
    markStored(false);
    connect(&pane_, &CaseTreePane::activated, this, &CaseCommands::viewCase);
    connect(&pane_, &CaseTreePane::deleteRequested, this, &CaseCommands::deleteSelectedCase);
    connect(&pane_, &CaseTreePane::menuRequested, this, [this](const QPoint& at) {
        rebuildMoveMenu();
        popup_->popup(at);
    });
}

CaseCommands::~CaseCommands()
{
    stopLoading_ = true;
    joinLoader();
}

void CaseCommands::buildPopupMenu()
{
    popup_ = new QMenu(&pane_);
    popup_->setObjectName(QStringLiteral("PopMingLi"));
    QMenu* style = popup_->addMenu(QStringLiteral("显示样式"));
    style->menuAction()->setObjectName(QStringLiteral("pMenuShowStyle"));
    StoreBusy::instance().addAction(style->menuAction());
    styleGroup_ = new QActionGroup(style);
    for (const StyleItem& s : kStyleItems) {
        QAction* a = item(style, QString::fromUtf8(s.text), s.name);
        a->setCheckable(true);
        styleGroup_->addAction(a);
    }
    style->addSeparator();
    sortGroup_ = new QActionGroup(style);
    for (const SortItem& s : kSortItems) {
        QAction* a = item(style, QString::fromUtf8(s.text), s.name);
        a->setCheckable(true);
        a->setData(s.order);
        sortGroup_->addAction(a);
    }
    connect(styleGroup_, &QActionGroup::triggered, this, &CaseCommands::changeDisplay);
    connect(sortGroup_, &QActionGroup::triggered, this, &CaseCommands::changeDisplay);

    connect(storeItem(popup_, QStringLiteral("查看命例"), "pop_ming_pai"), &QAction::triggered, this,
            &CaseCommands::viewCase);
    moveMenu_ = popup_->addMenu(QStringLiteral("移动到"));
    moveMenu_->menuAction()->setObjectName(QStringLiteral("pop_ming_move"));
    StoreBusy::instance().addAction(moveMenu_->menuAction());
    QAction* remove = storeItem(popup_, QStringLiteral("删除命例"), "pop_ming_delete");
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut); // shown in the menu; the tree handles the key
    connect(remove, &QAction::triggered, this, &CaseCommands::deleteSelectedCase);
    popup_->addSeparator();
    // The class editor and the searches attach themselves to these items.
    attachable_.editClasses = storeItem(popup_, QStringLiteral("编辑类别"), "N5", false);
    attachable_.conditionSearch = storeItem(popup_, QStringLiteral("条件查找"), "pop_search", false);
    attachable_.keywordSearch = storeItem(popup_, QStringLiteral("模糊查找"), "N24", false);
    popup_->addSeparator();
    connect(storeItem(popup_, QStringLiteral("显示全部命例"), "pop_s_full"), &QAction::triggered, this,
            &CaseCommands::showAllCases);
    connect(storeItem(popup_, QStringLiteral("刷新显示"), "N17"), &QAction::triggered, this, &CaseCommands::refresh);
    popup_->addSeparator();
    countItem_ = item(popup_, QString::fromStdString(CaseCountCaption(0)), "pMenuRecord");
}

void CaseCommands::setDisplay(int showStyle, int sortOrder)
{
    showStyle_ = showStyle == kShowList ? kShowList : kShowByClass;
    sortOrder_ = sortOrder >= kSortNone && sortOrder <= kSortSurnameZa ? sortOrder : kSortNone;
    styleGroup_->actions().value(showStyle_)->setChecked(true);
    for (QAction* a : sortGroup_->actions())
        a->setChecked(a->data().toInt() == sortOrder_);
}

void CaseCommands::changeDisplay()
{
    if (RefuseWhileLoading(*this, prompter_)) {
        setDisplay(showStyle_, sortOrder_); // the check marks go back
        return;
    }
    const std::vector<int> ids = collectShownIds();
    showStyle_ = static_cast<int>(styleGroup_->actions().indexOf(styleGroup_->checkedAction()));
    sortOrder_ = sortGroup_->checkedAction() ? sortGroup_->checkedAction()->data().toInt() : kSortNone;
    screen_.storeTreeDisplay(showStyle_, sortOrder_);
    rebuild(ids);
}

void CaseCommands::rebuild(const std::vector<int>& ids)
{
    // The listed ids belong to an earlier store: the newest cases of the new one are listed instead.
    if (store_.Generation() != generation_) {
        prompter_.message(changedStoreNote(), "提示", Prompter::Icon::Information);
        return;
    }
    if (ids.size() > kRebuildOnLoader)
        startLoader(ids, QStringLiteral("数据处理....."));
    else
        showCases(ids);
}

void CaseCommands::rebuildMoveMenu()
{
    moveMenu_->clear();
    const CaseTreeModel& model = pane_.model();
    const QModelIndex node = pane_.selectedNode();
    if (!model.caseAt(node) || !model.byClass())
        return;
    const QString current = node.parent().data().toString();
    for (const QString& name : model.classNames()) {
        if (name == current)
            continue;
        QString caption = name;
        caption.replace(QLatin1Char('&'), QStringLiteral("&&")); // no hot-key letters
        QAction* a = moveMenu_->addAction(caption);
        connect(a, &QAction::triggered, this, [this, name] { moveSelectedCase(name); });
    }
}

int CaseCommands::recordCount() const
{
    return pane_.model().caseCount();
}

void CaseCommands::showCaseCount()
{
    countItem_->setText(QString::fromStdString(CaseCountCaption(recordCount())));
}

std::vector<int> CaseCommands::collectShownIds() const
{
    return pane_.model().caseIds();
}

void CaseCommands::showCases(const std::vector<int>& ids)
{
    screen_.setCaption(QStringLiteral("数据处理....."));
    treeLoading_ = true;
    TreeItems items = BuildTreeItems(store_, ids, sortOrder_, CalendarLunarToSolar(calendar_));
    treeLoading_ = false;
    if (!items.readError.empty()) {
        refuseIncompleteTree(items.readError);
        return;
    }
    fillTree(PrepareTree(std::move(items), showStyle_));
}

void CaseCommands::fillTree(PreparedTree tree)
{
    pane_.model().setTree(std::move(tree));
    pane_.setUnlistedCount(store_.CountCases() - recordCount());
    showCaseCount();
    screen_.setCaption(QString::fromUtf8(kAppCaption));
    emit treeFilled();
}

void CaseCommands::showStartupList()
{
    // Noted before the ids are read: a change in between is seen at the next command.
    generation_ = store_.Generation();
    const int lastId = store_.LastId();
    showCases(StartupIds(lastId));
    listNote_ = QString::fromStdString(StartupNotice(lastId));
    showNotes();
}

void CaseCommands::refresh()
{
    if (RefuseWhileLoading(*this, prompter_))
        return;
    rebuild(collectShownIds());
}

void CaseCommands::showAllCases()
{
    if (RefuseWhileLoading(*this, prompter_))
        return;
    // The case on screen follows a change of the store first.
    if (store_.Generation() != generation_)
        followChangedStore();
    // The ids stored now: cases another program added since the store was
    // opened are listed too, and only ids that exist are looked at.
    std::vector<int> ids;
    if (!store_.ReadCaseIds(ids)) {
        prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
        return;
    }
    const int lastId = store_.LastId();
    if (ids.empty()) {
        prompter_.message("没有记录，无从显示。", "提示", Prompter::Icon::Information);
        return;
    }
    if (lastId > kManyCases)
        prompter_.message("记录总数有点多，确定后请等待操作完成！", "提示", Prompter::Icon::Information);
    startLoader(std::move(ids), QStringLiteral("加载....."));
    loadingAll_ = true;
}

void CaseCommands::startLoader(std::vector<int> ids, const QString& caption)
{
    joinLoader();
    stopLoading_ = false;
    treeLoading_ = true;
    loadingAll_ = false;
    loaderBusy_ = std::make_unique<StoreBusy::Scope>(QStringLiteral("正在加载案例……"));
    screen_.setCaption(caption);
    const int sort = sortOrder_;
    const int style = showStyle_;
    // The worker reads the store and prepares the nodes; the UI thread only
    // swaps the finished tree in. While it runs every case command refuses,
    // so the store has one user.
    loader_ = std::thread([this, ids = std::move(ids), sort, style] {
        MYiDateEx calendar;
        TreeItems items = BuildTreeItems(store_, ids, sort, CalendarLunarToSolar(calendar), &stopLoading_);
        auto tree = std::make_shared<PreparedTree>();
        const std::string readError = items.readError;
        if (!stopLoading_ && readError.empty())
            *tree = PrepareTree(std::move(items), style);
        const bool stopped = stopLoading_;
        QMetaObject::invokeMethod(
            this, [this, tree, stopped, readError] { finishLoading(tree, stopped, readError); },
            Qt::QueuedConnection);
    });
}

void CaseCommands::finishLoading(const std::shared_ptr<PreparedTree>& tree, bool stopped,
                                 const std::string& readError)
{
    if (!treeLoading_)
        return; // the close already ended this load
    joinLoader();
    if (!readError.empty()) {
        treeLoading_ = false;
        loaderBusy_.reset();
        refuseIncompleteTree(readError);
        return;
    }
    if (!stopped) {
        fillTree(std::move(*tree));
        // The window state read at start-up comes back once more at the
        // end of a load of every case (the window forgets it after the first).
        if (loadingAll_) {
            screen_.applyPendingState();
            listNote_.clear(); // every case is listed now
            showNotes();
        }
    } else {
        screen_.setCaption(QString::fromUtf8(kAppCaption));
    }
    treeLoading_ = false;
    loaderBusy_.reset();
}

void CaseCommands::refuseIncompleteTree(const std::string& readError)
{
    screen_.setCaption(QString::fromUtf8(kAppCaption));
    prompter_.message(IncompleteListMessage(readError), "错误", Prompter::Icon::Error);
}

void CaseCommands::joinLoader()
{
    if (loader_.joinable())
        loader_.join();
}

bool CaseCommands::stopLoadingForClose()
{
    if (!treeLoading_)
        return true;
    if (prompter_.question("是否停止显示案例？", "显示案例", Prompter::Icon::Warning) != Prompter::Answer::Yes) {
        RefuseWhileLoading(*this, prompter_); // the load goes on
        return false;
    }
    stopLoading_ = true;
    joinLoader(); // the loader never waits for the UI thread, so this ends promptly
    treeLoading_ = false;
    loaderBusy_.reset();
    screen_.setCaption(QString::fromUtf8(kAppCaption));
    return true;
}

void CaseCommands::reloadStore()
{
    stopLoading_ = true;
    joinLoader();
    treeLoading_ = false;
    loaderBusy_.reset();
    if (store_.Open(store_.DatabasePath(), true) < 0)
        prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
    screen_.clearChart();
    screen_.resetToNewCase();
    forgetStoredCase();
    showStartupList();
}

void CaseCommands::showFirstPage()
{
    screen_.showFirstPage();
}

} // namespace tovex
