#pragma once
#include <QDialog>
#include <QStringList>

#include <filesystem>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tovex {

class MUiFont;
class Prompter;
class RadioGroup;

// The items of the interface size list: "+10" … "+1", "0(默认)", "-1" … "-10",
// with "(推荐)" on the recommended offset (appended as an extra item when it
// lies outside -10 … 10).
QStringList UiSizeItems(int recommended);
// The offset a size text stands for: the text trimmed and cut at its first
// "(" (unless the text starts with it), read as an integer with an optional
// sign; 0 when unreadable.
int UiSizeOffset(const QString& text);

// The settings dialog (排盘设置): the chart settings the engine reads at
// every calculation and the interface font settings read at start-up, all in
// section set of dat/set.ini. Made for one use and shown modally.
class TFrmSet : public QDialog {
    Q_OBJECT
public:
    // The size list marks the offset the scaler recommends for this dialog's font.
    TFrmSet(Prompter& prompter, const std::filesystem::path& setIni, const MUiFont& uiFont,
            QWidget* parent = nullptr);

    // 保存: checks the left margin and writes every key; stays open on an error.
    void save();

private:
    void buildControls();
    void load();
    void selectOffset(int offset);

    Prompter& prompter_;
    std::filesystem::path setIni_;
    int recommended_ = 0;

    QComboBox* CboSelDate = nullptr;
    QComboBox* CboZiShi = nullptr;
    RadioGroup* RdoYunDate = nullptr;
    RadioGroup* RdoRiGuaCalc = nullptr;
    RadioGroup* RdoRiGua = nullptr;
    RadioGroup* RdoShiGua = nullptr;
    QLineEdit* LedtLeftPos = nullptr;
    QComboBox* CboUiSize = nullptr;
    QCheckBox* ChkMenuSize = nullptr;
};

} // namespace tovex
