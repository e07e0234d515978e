#pragma once
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace tovex {

// A captioned group of radio buttons chosen by item index, laid out in
// columns (filled row by row).
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns = 1, QWidget* parent = nullptr);

    // The index of the checked item, or -1 when none is.
    int itemIndex() const;
    // Checks the item; an index outside the items leaves none checked.
    void setItemIndex(int index);
    int count() const;
    QRadioButton* button(int index) const;

signals:
    void itemChosen(int index);

private:
    QButtonGroup* group_;
};

} // namespace tovex
