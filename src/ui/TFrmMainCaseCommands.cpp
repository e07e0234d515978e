/*
 * Creates the file and pop-up case command objects and binds menu actions to them. Both objects
 * share one context: the record store, the prompter, the case tree commands, this window, and a
 * callback that scales a dialog with the UI font. The file commands also get the current time, cut
 * to 32 bits. Each bound action is enabled, and its triggered signal calls a member of a command
 * object through a member pointer. The file items and the save-case item are handed to StoreBusy,
 * and a close that was deferred while busy is issued again once StoreBusy reports it is no longer
 * busy.
 */
#include "ui/TFrmMain.h"

#include "cases/ui/CaseFileCommands.h"
#include "cases/ui/CasePopupCommands.h"
#include "cases/ui/StoreBusy.h"
#include "ui/AppServices.h"
#include "cases/ui/CaseCommands.h"

#include <QAction>
#include <QTimer>

#include <ctime>
#include <utility>

namespace tovex {

void TFrmMain::wireCaseCommands()
{
    const CaseUiContext context{services_.records, prompter_, *cases_, this,
                                [this](QWidget* dialog) { services_.uiFont.ScaleForm(dialog); }};
    // The second argument is the current calendar time, narrowed to 32 bits.
    caseFiles_ = std::make_unique<CaseFileCommands>(context, static_cast<std::uint32_t>(std::time(nullptr)));
    casePopup_ = std::make_unique<CasePopupCommands>(context);

    const std::pair<QAction*, void (CaseFileCommands::*)()> fileItems[] = {
        {menu_.restore, &CaseFileCommands::restore},       {menu_.backup, &CaseFileCommands::backup},
        {menu_.deleteAll, &CaseFileCommands::deleteAll},   {menu_.duplicates, &CaseFileCommands::duplicates},
        {menu_.tidy, &CaseFileCommands::tidy},             {menu_.importDb, &CaseFileCommands::importDb},
        {menu_.exportDb, &CaseFileCommands::exportDb}};
    for (const auto& [item, command] : fileItems) {
        item->setEnabled(true);
        StoreBusy::instance().addAction(item);
        // The member pointer is captured by value, and caseFiles_ is read only when the action
        // fires; the window owns that object, so it lives as long as the connection.
        connect(item, &QAction::triggered, this, [this, command] { (caseFiles_.get()->*command)(); });
    }
    // Items of the tree's pop-up menu.
    const CaseCommands::AttachableItems& attachable = cases_->attachableItems();
    const std::pair<QAction*, void (CasePopupCommands::*)()> popupItems[] = {
        {attachable.editClasses, &CasePopupCommands::editClasses},
        {attachable.conditionSearch, &CasePopupCommands::conditionSearch},
        {attachable.keywordSearch, &CasePopupCommands::keywordSearch}};
    // The save-case item is only handed to StoreBusy here; nothing in this file connects it.
    StoreBusy::instance().addAction(menu_.saveCase);
    // A close asked for while a long task ran happens once the task has ended.
    connect(&StoreBusy::instance(), &StoreBusy::changed, this, [this] {
        if (closeAfterTask_ && !StoreBusy::instance().busy()) {
            // The flag is cleared before the close is posted, so a second changed signal does not
            // close the window again.
            closeAfterTask_ = false;
            // The close is posted to the event loop, not run inside the signal handler; closeEvent
            // then runs again with StoreBusy idle.
            QTimer::singleShot(0, this, &QWidget::close);
        }
    });
    for (const auto& [item, command] : popupItems) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, command] { (casePopup_.get()->*command)(); });
    }
}

} // namespace tovex
