#pragma once
#include "calendar/DateTime.h"
#include "input/PastedPillars.h"
#include "input/PillarSearch.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace tovex {

class MUiFont;
class Prompter;
class UpDown;

// The pillars-to-dates search (反推八字): four pillars chosen in lists,
// prefilled from a chart or pasted as text, and a start year; 反推 lists the
// first moments at or after that year carrying the pillars, one per
// sixty-year cycle, as many at once as the count asks; 排盘 closes with the
// chosen date for the main window to chart.
class TFrmFanTui : public QDialog {
    Q_OBJECT
public:
    TFrmFanTui(Prompter& prompter, MUiFont* uiFont, QWidget* parent = nullptr);

    // Selects the pillars (sexagenary numbers, year, month, day, hour) and the sex.
    void SetPillars(const std::array<std::int16_t, 4>& pillars, bool male);
    // The time the chart of a found date reads (Beijing time unless set):
    // the search finds Beijing moments whose chart carries the pillars.
    void SetChartClock(const ChartClock& clock);
    // Selects the stems and branches read from text (-1 leaves a list
    // unselected; the month and hour stems are not used) and 男.
    void SetPastedPillars(const PillarChars& chars);

    void Search();       // 反推
    void Paste();        // ∨
    void ChooseDate();   // 排盘

    // After the dialog closed with OK: the chosen date (internal year,
    // minute 0) and whether 男 is checked.
    const TDateTimeRec& FoundDate() const { return found_; }
    bool Male() const { return male_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fills the lists, disables 排盘 and puts the start year back to 1800.
    void prepareLists();
    void setStartYear(int internalYear);
    // Dates found for other pillars are no longer choosable.
    void forgetFoundDates();

    Prompter& prompter_;
    TDateTimeRec found_;
    bool male_ = true;
    ChartClock clock_;

    QComboBox* CboTian0 = nullptr;
    QComboBox* CboDi0 = nullptr;
    QComboBox* CboDi1 = nullptr;
    QComboBox* CboTian2 = nullptr;
    QComboBox* CboDi2 = nullptr;
    QComboBox* CboDi3 = nullptr;
    QRadioButton* RdoMan = nullptr;
    QRadioButton* RdoWoman = nullptr;
    QLineEdit* EdtYear = nullptr;
    UpDown* UpYear = nullptr;
    QSpinBox* SpnCount = nullptr;
    QPushButton* BtnInver = nullptr;
    QPushButton* BtnPai = nullptr;
    QToolButton* Button2 = nullptr;
    QListWidget* LstDate = nullptr;
    QLabel* LabClock = nullptr;
};

} // namespace tovex
