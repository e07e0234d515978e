#pragma once
#include <QDialog>

namespace tovex {

class MUiFont;

// The help window (软件帮助): read-only pages of usage notes and version history.
class TFrmHelp : public QDialog {
    Q_OBJECT
public:
    explicit TFrmHelp(MUiFont* uiFont, QWidget* parent = nullptr);
};

} // namespace tovex
