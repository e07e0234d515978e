// What the case commands ask of the main window: a stored case into the
// input panel, its chart, the new-case state and the tree's settings.
#include "ui/TFrmMain.h"

#include "calendar/DateText.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "ui/AppServices.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

namespace tovex {

void TFrmMain::showCaseInputs(const TRecordData& record)
{
    // The whole record is copied first. The place fields are set again at the end because
    // selectProvince and selectCity overwrite longitude, latitude and placeName and clear
    // placeExtra.
    CurRecord = record;
    setInputMoment(record.date);
    RdoGong->setChecked(!record.lunar);
    RdoNong->setChecked(record.lunar != 0);
    ChkRun->setChecked(record.leap != 0);
    RdoMan->setChecked(record.male != 0);
    RdoWoman->setChecked(!record.male);
    EdtName->setText(QString::fromStdString(record.name));

    // The place lists follow the stored province and city without opening
    // the custom-place dialog; the stored coordinates win over the lists'.
    LoadingPlaces = true;
    // LoadingPlaces is already set, so selecting the custom province only fills its single entry
    // and does not open the custom-place dialog.
    if (record.province >= 0 && record.province < CboProv->count()) {
        CboProv->setCurrentIndex(record.province);
        selectProvince(record.province);
        // An out-of-range city falls back to the first one: for example, city 7 in a province with
        // 5 cities selects index 0.
        const int city = record.city >= 0 && record.city < CboCity->count() ? record.city : 0;
        CboCity->setCurrentIndex(city);
        selectCity(city);
    } else {
        // If the stored province index is outside the list, the province box shows nothing and the
        // city list is emptied.
        CboProv->setCurrentIndex(-1);
        CboCity->clear();
    }
    LoadingPlaces = false;
    // These values replace what selectCity just wrote, so the chart uses the coordinates stored
    // with the case.
    CurRecord.longitude = record.longitude;
    CurRecord.latitude = record.latitude;
    CurRecord.placeName = record.placeName;
    CurRecord.placeExtra = record.placeExtra;
}

bool TFrmMain::inputsMatchChart() const
{
    const TDateTimeRec& d = CurRecord.date;
    const int year = typedYear();
    // The month and day lists are zero-based, so list index 2 matches month 3. The hour and minute
    // lists are compared by index directly.
    const bool sameMoment = IsSupportedUserYear(year) && ToInternalYear(year) == d.year &&
                            CboM->currentIndex() + 1 == d.month && CboD->currentIndex() + 1 == d.day &&
                            CboH->currentIndex() == d.hour && CboMinute->currentIndex() == d.minute;
    // A stored place index outside the lists shows as no province, or as the first city.
    const bool sameProvince = CboProv->currentIndex() == CurRecord.province ||
                              (CboProv->currentIndex() < 0 && (CurRecord.province < 0 || CurRecord.province >= CboProv->count()));
    // A city index of 0 or none matches a stored city outside the list, which is the same fallback
    // showCaseInputs uses.
    const bool sameCity = CboCity->currentIndex() == CurRecord.city ||
                          (CboCity->currentIndex() <= 0 && (CurRecord.city < 0 || CurRecord.city >= CboCity->count()));
    // The name is compared after trimming, which is how calculateNatal stores it.
    return sameMoment && sameProvince && sameCity && EdtName->text().trimmed().toStdString() == CurRecord.name &&
           RdoNong->isChecked() == (CurRecord.lunar != 0) && ChkRun->isChecked() == (CurRecord.leap != 0) &&
           RdoMan->isChecked() == (CurRecord.male != 0);
}

bool TFrmMain::chartFromInputs()
{
    calculateNatal();
    return ChartValid;
}

void TFrmMain::showCaseNote(const QString& text)
{
    // The label is created the first time a non-empty note arrives. An empty note with no label
    // changes nothing.
    if (!caseNote_) {
        if (text.isEmpty())
            return;
        caseNote_ = new QLabel;
        caseNote_->setObjectName(QStringLiteral("LblCaseNote"));
        statusBar()->addWidget(caseNote_, 1);
    }
    caseNote_->setText(text);
    // The status bar shows only while a note is present.
    statusBar()->setVisible(!text.isEmpty());
}

void TFrmMain::clearChart()
{
    natalReport_.clear();
    ChartValid = false;
}

void TFrmMain::showFirstPage()
{
    PageMain->setCurrentIndex(0);
}

void TFrmMain::applyPendingState()
{
    applyStateCode(PendingState);
    // PendingState is reset to 0, which applyStateCode ignores, so a later call leaves the window
    // state alone.
    PendingState = 0;
}

void TFrmMain::storeTreeDisplay(int showStyle, int sortOrder)
{
    ShowStyle = showStyle;
    SortOrder = sortOrder;
    // The values stay in memory even if the write fails. The sort key is written only if the
    // show-style write succeeds.
    if (InitIni && !(InitIni->writeInt("tree", "showStyle", showStyle) && InitIni->writeInt("tree", "sort", sortOrder)))
        prompter_.message(InitIni->lastError(), "错误", Prompter::Icon::Error);
}

void TFrmMain::scaleDialog(QWidget* dialog)
{
    services_.uiFont.ScaleForm(dialog);
}

void TFrmMain::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

} // namespace tovex
