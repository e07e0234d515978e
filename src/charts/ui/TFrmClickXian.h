#pragma once
#include "calendar/DateTime.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace tovex {

class CanvasView;
class MTovexPan;
class MUiFont;
class MXianLiuPan;
class Prompter;
class UpDown;
struct MomentControls;

// The flow moment picker: the flow grid, clicked or walked with the keys,
// and a typed date and time. Every pick runs the flow calculation for the
// chosen moment and writes the flow report. Modeless, on top of the main
// window.
class TFrmClickXian : public QDialog {
    Q_OBJECT
public:
    TFrmClickXian(MXianLiuPan& grid, MTovexPan& engine, Prompter& prompter, MUiFont* uiFont,
                  QWidget* parent = nullptr);
    ~TFrmClickXian() override;

    // Called after a successful flow calculation, before the report is
    // written (the main window brings its flow page to the front).
    void setReportShown(std::function<void()> shown) { reportShown_ = std::move(shown); }

    // The chosen moment into the controls, the grid painted, the flow run.
    void refresh();

    // Events, also reachable by tests.
    void clickGrid(QPoint position, Qt::MouseButton button = Qt::LeftButton);
    void pickTyped(); // 流年盘 and Enter in the year
    void pickNow();   // 现在时间
    // Keyboard focus on the grid: the cell at a row (0..4) and column (0..11).
    int focusRow() const { return focusRow_; }
    int focusColumn() const { return focusColumn_; }
    // The rectangle of a grid cell as last laid out.
    QRect cellRect(int row, int column) const;

    CanvasView* gridView() const { return Img; }

    // Puts the window's top left corner at a point and keeps it, frame
    // included, on the screen's area: widened to show the whole grid where
    // the area allows, moved in, and made smaller where it is larger (the
    // grid then scrolls).
    void placeOnScreen(QPoint topLeft, const QRect& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildControls();
    void fillLists();
    // Controls from a Julian day; the typed moment from the controls.
    void showMoment(double jd);
    bool readMoment(TDateTimeRec& moment);
    MomentControls controls() const;
    // The grid's chosen moment into the controls, the grid painted, the flow run.
    void showChosenMoment();
    void paintGrid();
    void runFlow();
    // The canvas font that lets the grid fill the view (never below the base size).
    void fitCanvasFont();
    // The grid's least size: every cell's text fits at the base canvas font.
    void fitGridMinimum();
    void moveFocus(int rows, int columns);

    MXianLiuPan& grid_;
    MTovexPan& engine_;
    Prompter& prompter_;
    std::function<void()> reportShown_;
    int focusRow_ = 4;
    int focusColumn_ = 0;

    QScrollArea* ScrGrid = nullptr;
    CanvasView* Img = nullptr;
    QLabel* TxtHelp = nullptr;
    QToolButton* SbtoNow = nullptr;
    QLineEdit* EdtLiuYear = nullptr;
    UpDown* UpYear = nullptr;
    QComboBox* CboLiuMonth = nullptr;
    QComboBox* CboLiuDay = nullptr;
    QComboBox* CboLiuHour = nullptr;
    QComboBox* CboLiuMinute = nullptr;
    QPushButton* flowChartButton = nullptr;
};

} // namespace tovex
