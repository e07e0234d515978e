#pragma once
#include "platform/IniFile.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace tovex {

class MUiFont;
class Prompter;

// The coordinate editor (经纬度修改): pick a province and a city of
// dat/dili.ini, see its longitude and latitude in degrees and minutes, and
// change them. Works on the file directly; made for one use, shown modally.
class TFrmDiLi : public QDialog {
    Q_OBJECT
public:
    TFrmDiLi(Prompter& prompter, const std::filesystem::path& diliIni, MUiFont* uiFont, QWidget* parent = nullptr);

    void selectProvince(int index);
    void selectCity(int index);
    // 修改: asks, checks the four numbers and writes the city's value.
    void edit();

private:
    Prompter& prompter_;
    IniFile dili_;

    QComboBox* CboSheng = nullptr;
    QComboBox* CboShi = nullptr;
    QLineEdit* LedtJingDu = nullptr;
    QLineEdit* LedtJingFen = nullptr;
    QLineEdit* LedtWeiDu = nullptr;
    QLineEdit* LedtWeiFen = nullptr;
};

} // namespace tovex
