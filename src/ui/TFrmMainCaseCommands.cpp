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
    caseFiles_ = std::make_unique<CaseFileCommands>(context, static_cast<std::uint32_t>(std::time(nullptr)));
    casePopup_ = std::make_unique<CasePopupCommands>(context);

    const std::pair<const char*, void (CaseFileCommands::*)()> fileItems[] = {
        {"MnuRestore", &CaseFileCommands::restore},       {"MnuBackup", &CaseFileCommands::backup},
        {"MnuDeleteAll", &CaseFileCommands::deleteAll},   {"N25", &CaseFileCommands::duplicates},
        {"MnuTidy", &CaseFileCommands::tidy},             {"MnuImport", &CaseFileCommands::importDb},
        {"MnuExport", &CaseFileCommands::exportDb}};
    for (const auto& [name, command] : fileItems) {
        QAction* item = action(QString::fromUtf8(name));
        item->setEnabled(true);
        StoreBusy::instance().addAction(item);
        connect(item, &QAction::triggered, this, [this, command] { (caseFiles_.get()->*command)(); });
    }
    // Items of the tree's pop-up menu.
    const std::pair<const char*, void (CasePopupCommands::*)()> popupItems[] = {
        {"N5", &CasePopupCommands::editClasses},
        {"pop_search", &CasePopupCommands::conditionSearch},
        {"N24", &CasePopupCommands::keywordSearch}};
    StoreBusy::instance().addAction(action(QStringLiteral("mnuF_save")));
    // A close asked for while a long task ran happens once the task has ended.
    connect(&StoreBusy::instance(), &StoreBusy::changed, this, [this] {
        if (closeAfterTask_ && !StoreBusy::instance().busy()) {
            closeAfterTask_ = false;
            QTimer::singleShot(0, this, &QWidget::close);
        }
    });
    for (const auto& [name, command] : popupItems) {
        QAction* item = action(QString::fromUtf8(name));
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, command] { (casePopup_.get()->*command)(); });
    }
}

} // namespace tovex
