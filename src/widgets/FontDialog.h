#pragma once
#include "widgets/PaneDialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QToolButton;

namespace tovex {

// The font dialog of the panes: family, size, bold, italic, underline and
// colour, with a sample of Chinese and Latin text.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(const FontChoice& initial, QWidget* parent = nullptr);
    FontChoice choice() const;

private:
    void updateSample();
    void pickColor();

    QFontComboBox* family_;
    QComboBox* size_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QCheckBox* underline_;
    QToolButton* colorButton_;
    QLabel* sample_;
    QColor color_;
};

} // namespace tovex
