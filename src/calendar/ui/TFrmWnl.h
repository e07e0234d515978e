#pragma once
#include "calendar/DateTime.h"
#include "calendar/MonthPage.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QPushButton;

namespace tovex {

class MUiFont;
class Prompter;
class UpDown;
class MonthPageView;
struct MomentControls;

// The perpetual calendar (万年历): a month page of any month from -4713 to
// 9999 with the lunar dates, the solar terms, the era names and the four
// pillars of the chosen moment. The user steps through months and years,
// picks a day and a clock time and hands the moment to the main window's
// chart command. Modeless; kept while open.
//
// Keys: Page Up / Page Down a month, Ctrl+Page Up / Ctrl+Page Down a year,
// the arrow keys move the chosen day, Home goes to today, Enter charts the
// chosen moment.
class TFrmWnl : public QWidget {
    Q_OBJECT
public:
    // Receives a Gregorian moment (internal year) to chart.
    using ChartCommand = std::function<void(const TDateTimeRec&)>;

    TFrmWnl(Prompter& prompter, MUiFont* uiFont, ChartCommand chart, QWidget* parent = nullptr);

    // Shows the month of a moment, the year as users read it. A day that
    // does not exist in the month becomes the 15th.
    void Open(int userYear, int month, int day, int hour, int minute);

    // The page last drawn.
    const MonthPage& page() const { return page_; }

    // Events, reachable for tests.
    void stepMonth(int delta);  // 上一月 / 下一月, Page Up / Page Down
    void stepYear(int delta);   // Ctrl+Page Up / Ctrl+Page Down
    void moveDay(int days);     // arrow keys
    void goToNow();             // 当前时间, Home
    void chooseDay(int day);    // a click on a day
    void yearEntered();         // Enter in the year edit
    void monthChosen();         // a month chosen in the list
    void chartChosenMoment();   // 排盘, Enter on the page

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the controls, draws the page and fills the text fields; false
    // (keeping the previous page) for a wrong year or a date that does not exist.
    bool redraw();
    MomentControls controls() const;
    // Puts a moment (internal year) into the controls and draws it.
    void showMoment(const TDateTimeRec& moment);
    // The page's era names into their box, broken between names.
    void showEraNames();

    Prompter& prompter_;
    ChartCommand chart_;
    MonthPage page_;
    int eraWidth_ = 0; // the width of the era box its lines were broken for

    QLineEdit* EdtYear = nullptr;
    UpDown* UpYear = nullptr;
    QComboBox* CboM = nullptr;
    QComboBox* CboD = nullptr;
    QComboBox* CboH = nullptr;
    QComboBox* CboMinute = nullptr;
    QToolButton* BtoNow = nullptr;
    QToolButton* prevMonthButton = nullptr;
    QToolButton* nextMonthButton = nullptr;
    QPushButton* BtnPai = nullptr;
    MonthPageView* Img = nullptr;
    QLabel* LabShow = nullptr;
    QPlainTextEdit* MeoTitle = nullptr;
    QPlainTextEdit* MeoJie = nullptr;
    QPlainTextEdit* MeoGanZhi = nullptr;
};

} // namespace tovex
