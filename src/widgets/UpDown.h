#pragma once
#include <QWidget>

namespace tovex {

// A pair of arrow buttons stepping a position within a range, without
// wrapping, like the arrows beside an edit; it does not read the edit.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(int min, int max, QWidget* parent = nullptr);

    int position() const { return position_; }
    void setPosition(int position);
    // Moves the position by delta within the range and reports the click.
    void step(int delta);

signals:
    void clicked(int position);

private:
    int min_, max_;
    int position_;
};

} // namespace tovex
