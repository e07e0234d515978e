/*
 * Lets the user choose a font. The dialog is seeded from a FontChoice and keeps each setting in
 * its control, except the colour, which lives in color_; choice() reads them all back. Any change
 * of family, size text or style box reruns updateSample, which rebuilds the sample label's font
 * and text colour from choice(), so the sample always shows what choice() would return. The colour
 * button opens the standard colour dialog and refreshes its swatch icon.
 */
#include "widgets/FontDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontComboBox>
#include <QPushButton>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovex {

namespace {

// The preset sizes in the size list; any other size can be typed into its edit.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

QIcon swatch(const QColor& color)
{
    // A 24×14 solid block of the colour, used as the colour button's icon.
    QPixmap p(24, 14);
    p.fill(color);
    return QIcon(p);
}

} // namespace

FontDialog::FontDialog(const FontChoice& initial, QWidget* parent) : QDialog(parent), color_(initial.color)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("字体"));

    family_ = new QFontComboBox;
    family_->setCurrentFont(QFont(initial.family));
    // setCurrentFont picks the nearest family the box lists; the edit text then puts the stored
    // name back, so choice() returns it even if the box lists no such family.
    family_->setEditText(initial.family);
    size_ = new QComboBox;
    size_->setEditable(true);
    // Typed sizes are checked against 1 … 400 points with at most one decimal.
    size_->setValidator(new QDoubleValidator(1, 400, 1, size_));
    for (int s : kSizes)
        size_->addItem(QString::number(s));
    // The initial size is shown even when it is not a preset, such as 10.5.
    size_->setEditText(QString::number(initial.pointSize));
    // The edits inside the lists are what a screen reader lands on.
    family_->lineEdit()->setAccessibleName(QStringLiteral("字体"));
    size_->lineEdit()->setAccessibleName(QStringLiteral("字号"));
    bold_ = new QCheckBox(QStringLiteral("粗体"));
    bold_->setChecked(initial.bold);
    italic_ = new QCheckBox(QStringLiteral("斜体"));
    italic_->setChecked(initial.italic);
    underline_ = new QCheckBox(QStringLiteral("下划线"));
    underline_->setChecked(initial.underline);
    colorButton_ = new QToolButton;
    colorButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    colorButton_->setText(QStringLiteral("选择…"));
    colorButton_->setIcon(swatch(color_));

    auto* styles = new QHBoxLayout;
    styles->addWidget(bold_);
    styles->addWidget(italic_);
    styles->addWidget(underline_);
    styles->addStretch(1);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("字体"), family_);
    form->addRow(QStringLiteral("字号"), size_);
    form->addRow(QStringLiteral("字形"), styles);
    form->addRow(QStringLiteral("颜色"), colorButton_);

    sample_ = new QLabel(QStringLiteral("朗岳星衡 乾坤 AaBb 123"));
    sample_->setFrameShape(QFrame::StyledPanel);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumSize(260, 70);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));

    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(sample_);
    v->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(colorButton_, &QToolButton::clicked, this, &FontDialog::pickColor);
    connect(family_, &QFontComboBox::currentFontChanged, this, &FontDialog::updateSample);
    // The size signal fires on every keystroke in the edit, so the sample follows the typing.
    connect(size_, &QComboBox::editTextChanged, this, &FontDialog::updateSample);
    for (QCheckBox* c : {bold_, italic_, underline_})
        connect(c, &QCheckBox::toggled, this, &FontDialog::updateSample);
    // Shows the initial choice before the dialog opens, because no signal has fired yet.
    updateSample();
}

FontChoice FontDialog::choice() const
{
    FontChoice c;
    c.family = family_->currentText();
    bool ok = false;
    const double size = size_->currentText().toDouble(&ok);
    // Text that does not parse, or a size that is not positive, falls back to 12; an empty size
    // edit gives 12.
    c.pointSize = ok && size > 0 ? size : 12;
    c.bold = bold_->isChecked();
    c.italic = italic_->isChecked();
    c.underline = underline_->isChecked();
    c.color = color_;
    return c;
}

void FontDialog::updateSample()
{
    const FontChoice c = choice();
    QFont f(c.family);
    f.setPointSizeF(c.pointSize);
    f.setBold(c.bold);
    f.setItalic(c.italic);
    f.setUnderline(c.underline);
    sample_->setFont(f);
    QPalette p = sample_->palette();
    // WindowText is the role a label draws its text with.
    p.setColor(QPalette::WindowText, c.color);
    sample_->setPalette(p);
}

void FontDialog::pickColor()
{
    // A cancelled colour dialog returns an invalid colour, which leaves the colour and the swatch
    // as they were.
    const QColor chosen = QColorDialog::getColor(color_, this, QStringLiteral("颜色"));
    if (!chosen.isValid())
        return;
    color_ = chosen;
    colorButton_->setIcon(swatch(color_));
    updateSample();
}

} // namespace tovex
