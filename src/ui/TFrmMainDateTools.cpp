// The main window's date tools: the fast input, the pillars search and the
// perpetual calendar, and the one hand-over through which each of them
// charts a moment.
#include "ui/TFrmMain.h"

#include "calendar/DateText.h"
#include "calendar/ui/TFrmWnl.h"
#include "cases/ui/CaseCommands.h"
#include "input/FuzzyInput.h"
#include "input/ui/TFrmFanTui.h"
#include "input/ui/TFrmFastDate.h"
#include "ui/AppServices.h"
#include "widgets/MomentControls.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace tovex {

namespace {

// Selects an entry of a list when the value names one.
void SelectIfListed(QComboBox* box, int index)
{
    // An out-of-range value leaves the current selection unchanged.
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

} // namespace

void TFrmMain::chartGregorian(const TDateTimeRec& moment, std::optional<bool> male)
{
    // The moment is always charted as a Gregorian, non-leap date. Sex is set only when the caller
    // gives it, otherwise the panel's choice stays.
    RdoGong->setChecked(true);
    ChkRun->setChecked(false);
    setInputMoment(moment);
    if (male)
        (*male ? RdoMan : RdoWoman)->setChecked(true);
    calculateNatal();
}

void TFrmMain::openFastInput()
{
    TFrmFastDate dialog(prompter_, &services_.uiFont, this);
    dialog.exec();
    // The dialog's Kind after it closes picks the action; None does nothing.
    switch (dialog.Kind()) {
    case FastInputKind::None:
        break;
    case FastInputKind::Date:
        // A quick date only fills the panel and does not chart, unlike a parsed record.
        applyQuickDate(dialog.Date());
        break;
    case FastInputKind::Parsed:
        applyParsedRecord(dialog.Parsed());
        break;
    case FastInputKind::Pillars: {
        // Pasted pillars are searched with the current clock settings, and an accepted result is
        // charted by runPillarSearch.
        TFrmFanTui search(prompter_, &services_.uiFont, this);
        search.SetPastedPillars(dialog.Pillars());
        search.SetChartClock(chartClock());
        runPillarSearch(search);
        break;
    }
    }
}

void TFrmMain::applyQuickDate(const QuickDate& date)
{
    // The user year is converted to the internal year, and every field is narrowed to int16.
    setInputMoment({static_cast<std::int16_t>(ToInternalYear(date.year)), static_cast<std::int16_t>(date.month),
                    static_cast<std::int16_t>(date.day), static_cast<std::int16_t>(date.hour),
                    static_cast<std::int16_t>(date.minute)});
    (date.calendar == kQuickGregorian ? RdoGong : RdoNong)->setChecked(true);
    // Leap is set only for kQuickLunarLeap; a plain lunar or Gregorian date clears it.
    ChkRun->setChecked(date.calendar == kQuickLunarLeap);
}

void TFrmMain::applyParsedRecord(const ChartRequest& parsed)
{
    // The stored case is forgotten before the panel is reset, so the parsed input is charted as a
    // new case.
    cases_->forgetStoredCase();
    resetToNewCase();
    const TDateTimeRec& d = parsed.date;
    // Fields equal to NoValue leave their controls unchanged. The text field gets the user year,
    // and the arrows get the internal year.
    if (d.year != NoValue) {
        EdtYear->setText(QString::number(d.year));
        UpYear->setPosition(ToInternalYear(d.year));
    }
    if (d.month != NoValue)
        SelectIfListed(CboM, d.month - 1);
    if (d.day != NoValue)
        SelectIfListed(CboD, d.day - 1);
    if (d.hour != NoValue)
        SelectIfListed(CboH, d.hour);
    if (d.minute != NoValue)
        SelectIfListed(CboMinute, d.minute);
    (parsed.lunar ? RdoNong : RdoGong)->setChecked(true);
    ChkRun->setChecked(parsed.leap);
    // The province must be given and in range. A city is applied only when given, and an
    // out-of-range city selects the first one.
    if (parsed.province != NoValue && parsed.province >= 0 && parsed.province < CboProv->count()) {
        CboProv->setCurrentIndex(parsed.province);
        selectProvince(parsed.province);
        if (parsed.city != NoValue) {
            const int city = parsed.city >= 0 && parsed.city < CboCity->count() ? parsed.city : 0;
            CboCity->setCurrentIndex(city);
            selectCity(city);
        }
    }
    (parsed.male ? RdoMan : RdoWoman)->setChecked(true);
    if (!parsed.name.empty())
        EdtName->setText(QString::fromStdString(parsed.name));
    calculateNatal();
}

void TFrmMain::openPillarSearch()
{
    TFrmFanTui dialog(prompter_, &services_.uiFont, this);
    // The dialog starts from the last computed pillars and the panel's sex.
    dialog.SetPillars(ChartPillars, RdoMan->isChecked());
    dialog.SetChartClock(chartClock());
    runPillarSearch(dialog);
}

ChartClock TFrmMain::chartClock() const
{
    // The place the next chart will read: the last place chosen in the panel.
    const ChartSettings settings = services_.engine.CurrentSettings();
    // The date setting and zishi come from the engine's settings; the longitude comes from
    // CurRecord.
    return {settings.iDate, CurRecord.longitude, settings.zishi};
}

void TFrmMain::runPillarSearch(TFrmFanTui& dialog)
{
    // Only an accepted search is charted, as a Gregorian moment with the sex the dialog returns.
    if (dialog.exec() == QDialog::Accepted)
        chartGregorian(dialog.FoundDate(), dialog.Male());
}

TFrmWnl* TFrmMain::calendarWindow() const
{
    return calendar_;
}

void TFrmMain::openCalendar()
{
    if (!calendar_) {
        // The calendar window is created on first use and deletes itself on close. A moment picked
        // in it is charted as Gregorian.
        calendar_ = new TFrmWnl(prompter_, &services_.uiFont, [this](const TDateTimeRec& m) { chartGregorian(m); }, this);
        calendar_->setAttribute(Qt::WA_DeleteOnClose);
    }
    TDateTimeRec moment;
    // With a valid chart the calendar opens at the birth moment; otherwise it opens at the moment
    // shown in the panel.
    if (ChartValid) {
        services_.engine.GetBirthMoment(moment);
    } else {
        // The year as typed when it is one, else as the arrows last set it.
        const MomentControls panel{EdtYear, UpYear, CboM, CboD, CboH, CboMinute};
        // The year starts from the arrows' position, and typedYear replaces it only when the text
        // holds a year.
        int year = UpYear->position();
        panel.typedYear(year);
        moment = panel.listed(year);
    }
    // The internal year is converted back to the user year for the calendar.
    calendar_->Open(ToUserYear(moment.year), moment.month, moment.day, moment.hour, moment.minute);
    calendar_->show();
    calendar_->raise();
    calendar_->activateWindow();
}

} // namespace tovex
