#pragma once
#include "ui/MAppTools.h"

#include <QDialog>

#include <optional>

class QLineEdit;

namespace tovex {

class IniFile;
class MUiFont;
class Prompter;

// The custom place dialog (自定义地点、经纬度): a place name with its
// longitude and latitude typed as degrees and minutes ("116 30"). 确定 makes
// it the custom place of the tools; 保存 keeps it as the common place in the
// CommAddr section of dat/init.ini; ">" fills in the common place.
class TFrmCustomAddress : public QDialog {
    Q_OBJECT
public:
    TFrmCustomAddress(Prompter& prompter, MAppSpace::MAppTools& tools, IniFile& initIni, MUiFont* uiFont,
                      QWidget* parent = nullptr);

    // The typed place when the name is not empty and the coordinates lie
    // within ±180 and ±90 degrees; otherwise says what is wrong, moves the
    // focus there and gives nothing.
    std::optional<MAppSpace::CustomPlace> validate();

    void confirm();       // 确定
    void saveCommon();    // 保存
    void loadCommon();    // >

private:
    Prompter& prompter_;
    MAppSpace::MAppTools& tools_;
    IniFile& initIni_;

    QLineEdit* EdtAddress = nullptr;
    QLineEdit* EdtLong = nullptr;
    QLineEdit* EdtLat = nullptr;
};

} // namespace tovex
