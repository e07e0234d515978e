#pragma once
#include "charts/MLiuYaoSearchExt.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace tovex {

class CanvasView;
class MUiFont;
struct PaneContext;

// The Book of Changes viewer: the classical texts of one hexagram, chosen by
// palace and name or by its short name, with its six-line chart, optionally
// with one moving line. Modeless, on top, centred on the screen; deleted
// when closed.
class TFrmZhouYi : public QDialog {
    Q_OBJECT
public:
    TFrmZhouYi(PaneContext& panes, MUiFont* uiFont, QWidget* parent = nullptr);

    // Puts a short name into the name edit and searches for it.
    void showShortName(const QString& name);

    // Events, also reachable by tests.
    void choosePalace(int palace);      // 卦宫
    void chooseHexagram(int generation); // 卦名
    void search();                       // 查, Enter in the name
    void castChart();                    // 动爻 list, and after every choice

    const MLiuYaoSearchExt& chart() const { return sixLine_; }
    CanvasView* chartView() const { return ImgLiuYao; }

private:
    void buildControls(PaneContext& panes);
    // The names of a palace's eight hexagrams into the name list.
    void fillNames(int palace);
    // The chart's image as large as the largest chart.
    void fitChartSize();

    MLiuYaoSearchExt sixLine_;
    PaneContext& panes_;

    QComboBox* cbogong = nullptr;
    QComboBox* cboming = nullptr;
    QLineEdit* EdtName = nullptr;
    QPushButton* BtoSearch = nullptr;
    QTextEdit* memgua = nullptr;
    QLabel* lab0 = nullptr;
    std::array<QLabel*, 6> labLines{}; // lab1 … lab6, top line first
    CanvasView* ImgLiuYao = nullptr;
    QComboBox* CboDong = nullptr;
};

} // namespace tovex
